#pragma once

#include "document/richtextbox.h"

#include <QColor>
#include <QString>

#include <optional>

/// What the main window shows of a document's selection: the formatting toolbar's pressed
/// buttons, the font boxes and colour swatch, and the status bar's figures. A format that is
/// not the same over the whole selection is nullopt.
struct SelectionState
{
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<RichTextBox::Alignment> alignment;
    std::optional<bool> bullet;
    std::optional<QString> fontName;
    std::optional<double> fontSize;
    std::optional<QColor> color;

    /// False while the figures below were not read (undo or redo is moving the text), so the
    /// status bar keeps what it shows.
    bool withFigures = false;
    int line = 1;   ///< 1-based line of the caret
    int column = 1; ///< 1-based column of the caret
    int lines = 1;  ///< lines in the document
    int selectionLength = 0;
    int textLength = 0;

    friend bool operator==(const SelectionState &, const SelectionState &) = default;
};

namespace Selection {

/// Reads the state of `box`'s selection; the figures only when `withFigures`.
SelectionState read(const RichTextBox &box, bool withFigures = true);

// The position functions of the status bar (1-based, lines are paragraphs).
int GetCurrentLine(const RichTextBox &box);
int GetTotalLines(const RichTextBox &box);
int GetColumnIndex(const RichTextBox &box);

} // namespace Selection
