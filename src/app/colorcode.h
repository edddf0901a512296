#pragma once

#include <QColor>
#include <QString>

/// The colour value of the settings and dialogs keeps red in its lowest byte, then green, then
/// blue (red + 256 × green + 65536 × blue); its text form in HTML and CSS is the colour code,
/// "#" and six upper-case hexadecimal digits, red first.
namespace ColorCode {

int colorValue(const QColor &color);
QColor fromValue(int value);

} // namespace ColorCode

/// "#RRGGBB" of a colour value; bits above the blue byte are ignored.
QString ColorToHtml(int value);
QString ColorToHtml(const QColor &color);
