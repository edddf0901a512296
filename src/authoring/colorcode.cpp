#include "authoring/colorcode.h"

#include <array>

namespace ColorCode {

int colorValue(const QColor &color)
{
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

QColor fromValue(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QString rgbText(const QColor &color)
{
    return QStringLiteral("R %1 G %2 B %3").arg(color.red()).arg(color.green()).arg(color.blue());
}

QImage paletteImage()
{
    constexpr int kColumns = 7;
    constexpr int kColumnWidth = 10;
    constexpr int kHeight = 556;
    constexpr int kBands = 3;
    // Each band holds one hue family per column; a negative hue is a grey column.
    constexpr std::array<std::array<int, kColumns>, kBands> hues{{
        {-1, 0, 15, 210, 240, 55, 280},    // greys and reds, blues, yellows, purples
        {25, 30, 35, 200, 270, 300, 120},  // browns, oranges, blues, violets, greens
        {180, 170, 190, 150, 135, 95, 75}, // cyans and greens
    }};
    QImage img(kColumns * kColumnWidth, kHeight, QImage::Format_RGB32);
    const int bandHeight = kHeight / kBands + 1;
    for (int y = 0; y < kHeight; ++y) {
        const int band = std::min(y / bandHeight, kBands - 1);
        const int inBand = y - band * bandHeight;
        // From light tints (top) through the full colour (middle) to near black (bottom).
        const double t = double(inBand) / double(bandHeight - 1);
        const int value = t < 0.5 ? 255 : int(255 - (t - 0.5) * 2 * 235);
        const int saturation = t < 0.5 ? int(30 + t * 2 * 225) : 255;
        for (int col = 0; col < kColumns; ++col) {
            const int hue = hues[band][col];
            QColor c = hue < 0 ? QColor::fromHsv(0, 0, int(255 - t * 235))
                               : QColor::fromHsv(hue, std::min(255, saturation), value);
            if (band == 1 && col < 2)
                c = c.darker(120); // browns
            const QRgb rgb = c.rgb();
            for (int x = 0; x < kColumnWidth; ++x)
                img.setPixel(col * kColumnWidth + x, y, rgb);
        }
    }
    return img;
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
