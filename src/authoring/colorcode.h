#pragma once

#include <QColor>
#include <QImage>
#include <QString>

/// The colour value of the settings and dialogs keeps red in its lowest byte, then green, then
/// blue (red + 256 × green + 65536 × blue); its text form in HTML and CSS is the colour code,
/// "#" and six upper-case hexadecimal digits, red first.
namespace ColorCode {

int colorValue(const QColor &color);
QColor fromValue(int value);

/// "R 12 G 34 B 56", the palette's tooltip in Text mode.
QString rgbText(const QColor &color);

/// The palette picture: 70 × 556 pixels, seven columns of 10 pixels, three bands of hue
/// families running from light tints through full colours to near black.
QImage paletteImage();

} // namespace ColorCode

/// "#RRGGBB" of a colour value; bits above the blue byte are ignored.
QString ColorToHtml(int value);
QString ColorToHtml(const QColor &color);
