#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

class RichTextBox;

/// The formatting toolbar in WWW mode: its toggle buttons write an opening tag on the first
/// press and the closing tag on the second, and format the text between them so that the source
/// looks like the result.
namespace WebFormat {

/// The toggle buttons: the font span ("ok"), bold, italic, underline, the three paragraph
/// alignments and the link ("a").
enum class Toggle : quint8 { FontSpan, Bold, Italic, Underline, Left, Center, Right, Link };

/// The toggles' memories: open after the opening tag was written, closed after the closing
/// tag. One set for the whole run, shared by all documents; a change of work mode or of the
/// active document leaves it as it is.
class ToggleMemory
{
public:
    bool isOpen(Toggle toggle) const { return m_open >> unsigned(toggle) & 1u; }
    void setOpen(Toggle toggle, bool open);
    /// Every toggle closed, as at start.
    void reset() { m_open = 0; }

private:
    unsigned m_open = 0; // one bit per toggle
};

/// The memories of the program's one formatting toolbar.
ToggleMemory &toggleMemory();

/// What the font span ("ok") writes and formats with: the active colour and the font boxes'
/// texts, and the editor font it returns to when it closes.
struct FontSpan
{
    QColor color = Qt::black;
    QString sizeText;   ///< the size box's text, written as it stands
    QString fontFamily; ///< the font name box's text; empty: no font-family
    QString editorFontName;
    double editorFontSize = 10;
};

/// Presses `toggle` on `editor` as one edit and flips its memory in `memory`. The text selected
/// before is kept: an opening or a closing tag is written in front of it. Returns whether the
/// toggle is open now (the button shows pressed).
bool press(Toggle toggle, RichTextBox &editor, ToggleMemory &memory, const FontSpan &span = {});

} // namespace WebFormat
