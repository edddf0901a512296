#include "authoring/webformat.h"

#include "authoring/colorcode.h"
#include "document/richtextbox.h"

#include <QLocale>

namespace WebFormat {
namespace {

// The size box holds what the user typed; a text that is no size leaves the size alone.
void setSizeFrom(RichTextBox &editor, const QString &text)
{
    bool ok = false;
    double size = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        size = text.trimmed().toDouble(&ok);
    if (ok && size > 0 && size <= 1638)
        editor.setSelFontSize(size);
}

void fontSpan(bool open, RichTextBox &editor, const FontSpan &span, const QString &saved)
{
    if (open) {
        editor.setSelFontSize(span.editorFontSize);
        editor.setSelColor(Qt::black);
        if (!span.fontFamily.isEmpty())
            editor.setSelFontName(span.editorFontName);
        editor.setSelText(QStringLiteral("</SPAN>") + saved);
        return;
    }
    QString tag = QStringLiteral("<SPAN STYLE=\"color:") + ColorToHtml(span.color) +
                  QStringLiteral("; font-size: ") + span.sizeText + QStringLiteral("pt;");
    if (!span.fontFamily.isEmpty())
        tag += QStringLiteral(" font-family: ") + span.fontFamily + u';';
    tag += QStringLiteral("\">");
    editor.setSelText(tag);
    if (!span.fontFamily.isEmpty())
        editor.setSelFontName(span.fontFamily);
    setSizeFrom(editor, span.sizeText);
    editor.setSelColor(span.color);
    editor.setSelText(saved);
}

// Bold, italic and underline: the tag, then the style on or off for what follows.
void styleTag(bool open, RichTextBox &editor, QStringView name, void (RichTextBox::*setStyle)(bool),
              const QString &saved)
{
    // The opening tag is written before the style goes on, the closing tag after it went off.
    if (open)
        (editor.*setStyle)(false);
    editor.setSelText((open ? QStringLiteral("</") : QStringLiteral("<")) + name.toString() + u'>');
    if (!open)
        (editor.*setStyle)(true);
    editor.setSelText(saved);
}

void paragraph(bool open, RichTextBox &editor, RichTextBox::Alignment align, QStringView name,
               const QString &saved)
{
    if (open) {
        editor.setSelText(QStringLiteral("</P>\r\n"));
        editor.setSelAlignment(RichTextBox::AlignLeft);
    } else {
        editor.setSelText(QStringLiteral("\r\n<P ALIGN=\"") + name.toString() +
                          QStringLiteral("\">"));
        editor.setSelAlignment(align);
    }
    editor.setSelText(saved);
}

} // namespace

void ToggleMemory::setOpen(Toggle toggle, bool open)
{
    const unsigned bit = 1u << unsigned(toggle);
    m_open = open ? m_open | bit : m_open & ~bit;
}

ToggleMemory &toggleMemory()
{
    static ToggleMemory memory;
    return memory;
}

bool press(Toggle toggle, RichTextBox &editor, ToggleMemory &memory, const FontSpan &span)
{
    const bool open = memory.isOpen(toggle);
    // The selected text is put aside first and written back after the tag, so the tag stands
    // in front of it. Closing keeps it too: writing the closing tag over a selection would
    // throw the selected text away.
    const QString saved = editor.SelText();
    editor.editAsOne([&] {
        switch (toggle) {
        case Toggle::FontSpan:
            fontSpan(open, editor, span, saved);
            break;
        case Toggle::Bold:
            styleTag(open, editor, u"B", &RichTextBox::setSelBold, saved);
            break;
        case Toggle::Italic:
            styleTag(open, editor, u"I", &RichTextBox::setSelItalic, saved);
            break;
        case Toggle::Underline:
            styleTag(open, editor, u"U", &RichTextBox::setSelUnderline, saved);
            break;
        case Toggle::Left:
            paragraph(open, editor, RichTextBox::AlignLeft, u"left", saved);
            break;
        case Toggle::Center:
            paragraph(open, editor, RichTextBox::AlignCenter, u"center", saved);
            break;
        case Toggle::Right:
            paragraph(open, editor, RichTextBox::AlignRight, u"right", saved);
            break;
        case Toggle::Link:
            editor.setSelText((open ? QStringLiteral("</A>") : QStringLiteral("<A HREF=\"\">")) +
                              saved);
            break;
        }
    });
    memory.setOpen(toggle, !open);
    return !open;
}

} // namespace WebFormat
