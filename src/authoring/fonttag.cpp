/*
 * Turns a font dialog result into a FONT element wrapped around selected text. from copies a QFont
 * and a colour into a FontTagChoice. build writes only the attributes that were chosen, opens the
 * style elements, inserts the text and closes them in reverse.
 */
#include "authoring/fonttag.h"

#include "authoring/colorcode.h"

#include <QFont>

#include <iterator>

FontTagChoice FontTagChoice::from(const QFont &font, const QColor &color)
{
    FontTagChoice c;
    c.face = font.family();
    // pointSizeF gives -1 for a font sized in pixels, and build then writes no SIZE attribute.
    c.pointSize = font.pointSizeF();
    c.color = color;
    c.bold = font.bold();
    c.italic = font.italic();
    c.strikeOut = font.strikeOut();
    c.underline = font.underline();
    return c;
}

namespace FontTag {

QString build(const FontTagChoice &choice, const QString &selected)
{
    QString out = QStringLiteral("<FONT");
    // Black has the colour value 0 and is the text's colour anyway.
    if (choice.color.isValid() && ColorCode::colorValue(choice.color) > 0)
        out += QStringLiteral(" COLOR=\"") + ColorToHtml(choice.color) + u'"';
    if (!choice.face.isEmpty())
        out += QStringLiteral(" FACE=\"") + choice.face + u'"';
    if (choice.pointSize > 0)
        out += QStringLiteral(" SIZE=\"") + QString::number(choice.pointSize, 'g', 6) + u'"';
    out += u'>';

    struct Style
    {
        bool on;
        const char *tag;
    };
    const Style styles[] = {{choice.bold, "B"},
                            {choice.italic, "I"},
                            {choice.strikeOut, "STRIKE"},
                            {choice.underline, "U"}};
    for (const Style &s : styles) {
        if (s.on)
            out += QStringLiteral("<%1>").arg(QLatin1String(s.tag));
    }
    out += selected;
    // Closing in reverse opening order keeps the elements nested: bold and underline give
    // <B><U>text</U></B>.
    for (auto it = std::rbegin(styles); it != std::rend(styles); ++it) {
        if (it->on)
            out += QStringLiteral("</%1>").arg(QLatin1String(it->tag));
    }
    out += QStringLiteral("</FONT>");
    return out;
}

} // namespace FontTag
