#pragma once

#include <QColor>
#include <QImage>
#include <QString>

/// Colour values (red in the lowest byte, then green, then blue) and colour codes ("#RRGGBB",
/// upper case) as HTML and CSS output uses them.
namespace ColorCode {

quint32 valueOf(const QColor &color);
QColor fromValue(quint32 value);

/// "#" and two upper-case hexadecimal digits each for red, green and blue.
QString ColorToHtml(quint32 value);
inline QString ColorToHtml(const QColor &color)
{
    return ColorToHtml(valueOf(color));
}

/// "R 12 G 34 B 56", the palette's tooltip in Text mode.
QString rgbText(const QColor &color);

/// The palette picture: 70 × 556 pixels, seven columns of 10 pixels, three bands of hue
/// families running from light tints through full colours to near black.
QImage paletteImage();

} // namespace ColorCode
