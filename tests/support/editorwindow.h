#pragma once

#include "document/richtextbox.h"
#include "document/undohistory.h"

#include <QWidget>

/// A shown window with a document editor holding `text` and the editor's undo history, which
/// records from that text on: a document for wizards and commands to write into.
struct EditorWindow
{
    explicit EditorWindow(const QString &text = {});

    QWidget window;
    RichTextBox *doc;
    UndoHistory history;
};
