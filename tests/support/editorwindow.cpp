#include "support/editorwindow.h"

// Hooks the history to the editor before loading the text, and turns undo on only afterwards.
EditorWindow::EditorWindow(const QString &text) : doc(new RichTextBox(&window)), history(doc)
{
    doc->recordInto(&history);
    doc->setText(text);
    history.setUndoEnabled(true);
    window.resize(400, 300);
    window.show();
}
