#include "authoring/webformat.h"

#include "authoring/colorcode.h"
#include "document/richtextbox.h"

#include <QLocale>

#include <array>

namespace WebFormat {
namespace {

constexpr std::array<QStringView, 8> kToggles{u"ok",   u"b",      u"i",     u"u",
                                              u"left", u"center", u"right", u"a"};

int indexOf(QStringView key)
{
    for (size_t i = 0; i < kToggles.size(); ++i) {
        if (kToggles[i] == key)
            return int(i);
    }
    return -1;
}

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

void paragraph(bool open, RichTextBox &editor, QStringView align, const QString &saved)
{
    if (open) {
        editor.setSelText(QStringLiteral("</P>\r\n"));
        editor.setSelAlignment(RichTextBox::AlignLeft);
    } else {
        editor.setSelText(QStringLiteral("\r\n<P ALIGN=\"") + align.toString() +
                          QStringLiteral("\">"));
        editor.setSelAlignment(align == u"center"  ? RichTextBox::AlignCenter
                               : align == u"right" ? RichTextBox::AlignRight
                                                   : RichTextBox::AlignLeft);
    }
    editor.setSelText(saved);
}

} // namespace

bool ToggleMemory::isToggle(QStringView key)
{
    return indexOf(key) >= 0;
}

bool ToggleMemory::isOpen(QStringView key) const
{
    const int i = indexOf(key);
    return i >= 0 && (m_open >> i & 1u);
}

void ToggleMemory::setOpen(QStringView key, bool open)
{
    const int i = indexOf(key);
    if (i < 0)
        return;
    if (open)
        m_open |= 1u << i;
    else
        m_open &= ~(1u << i);
}

ToggleMemory &toggleMemory()
{
    static ToggleMemory memory;
    return memory;
}

bool press(QStringView key, RichTextBox &editor, ToggleMemory &memory, const FontSpan &span)
{
    if (!ToggleMemory::isToggle(key))
        return false;
    const bool open = memory.isOpen(key);
    // The selected text is put aside first and written back after the tag, so the tag stands
    // in front of it. Closing keeps it too: writing the closing tag over a selection would
    // throw the selected text away.
    const QString saved = editor.SelText();
    editor.editAsOne([&] {
        if (key == u"ok")
            fontSpan(open, editor, span, saved);
        else if (key == u"b")
            styleTag(open, editor, u"B", &RichTextBox::setSelBold, saved);
        else if (key == u"i")
            styleTag(open, editor, u"I", &RichTextBox::setSelItalic, saved);
        else if (key == u"u")
            styleTag(open, editor, u"U", &RichTextBox::setSelUnderline, saved);
        else if (key == u"a")
            editor.setSelText((open ? QStringLiteral("</A>") : QStringLiteral("<A HREF=\"\">")) +
                              saved);
        else
            paragraph(open, editor, key, saved);
    });
    memory.setOpen(key, !open);
    return !open;
}

} // namespace WebFormat
