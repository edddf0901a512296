/*
 * Fills a SelectionState from a RichTextBox: the selection's formats every time, and the caret's
 * line, column and counts only on request, with those positions made 1-based from the control's
 * 0-based lines.
 */
#include "document/selectionstate.h"

namespace Selection {

SelectionState read(const RichTextBox &box, bool withFigures)
{
    SelectionState s;
    s.bold = box.SelBold();
    s.italic = box.SelItalic();
    s.underline = box.SelUnderline();
    s.alignment = box.SelAlignment();
    s.bullet = box.SelBullet();
    s.fontName = box.SelFontName();
    s.fontSize = box.SelFontSize();
    s.color = box.SelColor();
    s.withFigures = withFigures;
    // Without figures the fields keep their defaults, so the status bar keeps what it shows.
    if (withFigures) {
        s.line = GetCurrentLine(box);
        s.column = GetColumnIndex(box);
        s.lines = GetTotalLines(box);
        s.selectionLength = box.SelLength();
        s.textLength = box.TextLength();
    }
    return s;
}

int GetCurrentLine(const RichTextBox &box)
{
    return box.GetLineFromChar(-1) + 1;
}

int GetTotalLines(const RichTextBox &box)
{
    return box.LineCount();
}

int GetColumnIndex(const RichTextBox &box)
{
    // LineIndex takes the 0-based line; for example, SelStart 12 on a line starting at 10 gives
    // column 3.
    return box.SelStart() - box.LineIndex(GetCurrentLine(box) - 1) + 1;
}

} // namespace Selection
