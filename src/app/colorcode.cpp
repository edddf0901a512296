/*
 * Packs a QColor into the integer colour value and unpacks it again, masking each byte, and prints
 * a value as "#RRGGBB"; the QColor overload packs first and then takes the same path.
 */
#include "app/colorcode.h"

namespace ColorCode {

int colorValue(const QColor &color)
{
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

QColor fromValue(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace ColorCode

QString ColorToHtml(int value)
{
    const QColor c = ColorCode::fromValue(value);
    return QStringLiteral("#%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString ColorToHtml(const QColor &color)
{
    return ColorToHtml(ColorCode::colorValue(color));
}
