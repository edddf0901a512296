/*
 * Turns the preview's zoom levels into list texts and surface sizes, and decides which zoom, page
 * and scroll controls are live. Zoom levels are 1-based positions in a five-entry text table.
 * zoomText and zoomIndex convert between a level and its text, giving empty or 0 for anything
 * outside the table.
 */
#include "print/preview.h"

#include <cmath>

namespace {

// Entry i is the text of zoom level i + 1.
constexpr const char16_t *kZoomTexts[Preview::ZoomCount] = {u"150", u"100", u"75", u"50", u"25"};

int rounded(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

namespace Preview {

QString zoomText(int index)
{
    if (index < 1 || index > ZoomCount)
        return {};
    return QString::fromUtf16(kZoomTexts[index - 1]);
}

int zoomIndex(QStringView text)
{
    for (int i = 0; i < ZoomCount; ++i) {
        if (text == QStringView(kZoomTexts[i]))
            return i + 1;
    }
    return 0;
}

QSize surfaceSize(QSize page, int index)
{
    switch (index) {
    case 1: {
        // Level 1 scales each side by √1.5 so the area is 150 %: a page of 800 × 1000 gives 980 ×
        // 1225.
        const double side = std::sqrt(1.5);
        return {rounded(side * page.width()), rounded(side * page.height())};
    }
    case 2:
        return page;
    case 3:
        return {rounded(75.0 * page.width() / 100), rounded(75.0 * page.height() / 100)};
    case 4:
        return {rounded(50.0 * page.width() / 100), rounded(50.0 * page.height() / 100)};
    case 5:
        return {rounded(25.0 * page.width() / 100), rounded(25.0 * page.height() / 100)};
    default:
        return {};
    }
}

ZoomButtons zoomButtons(int index)
{
    return {index > 1, index < ZoomCount};
}

PageButtons pageButtons(int page, int total)
{
    // With one page or none, both page buttons stay disabled.
    if (total <= 1)
        return {};
    return {page > 1, page < total};
}

ScrollRange scrollRange(int surface, int viewport)
{
    return {surface - viewport + ScrollBarRoom, surface > viewport};
}

} // namespace Preview
