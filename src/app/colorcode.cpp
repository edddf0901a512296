#include "app/colorcode.h"

#include <array>

namespace ColorCode {

quint32 valueOf(const QColor &color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

QColor fromValue(quint32 value)
{
    return QColor(int(value % 256), int((value / 256) % 256), int((value / 65536) % 256));
}

QString ColorToHtml(quint32 value)
{
    const quint32 red = value % 256;
    const quint32 green = (value / 256) % 256;
    const quint32 blue = (value / 65536) % 256;
    auto hex = [](quint32 part) {
        return QString::number(part, 16).toUpper().rightJustified(2, u'0');
    };
    return u'#' + hex(red) + hex(green) + hex(blue);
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
