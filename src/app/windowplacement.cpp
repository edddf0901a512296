#include "app/windowplacement.h"

#include <algorithm>

namespace WindowPlacement {

QSize windowSize(const QSize &area)
{
    const int w = std::min(area.width(), std::max(400, area.width() * 3 / 4));
    const int h = std::min(area.height(), std::max(300, area.height() * 3 / 4));
    return {std::max(w, 1), std::max(h, 1)};
}

QRect slot(const QSize &area, int index, int step)
{
    const QSize size = windowSize(area);
    step = std::max(step, 1);
    // How many slots fit before a window would stick out at the right or the bottom.
    const int fit = std::max(
        1,
        std::min((area.width() - size.width()) / step, (area.height() - size.height()) / step) + 1);
    const int offset = (std::max(index, 0) % fit) * step;
    return {QPoint(offset, offset), size};
}

QList<QRect> cascade(const QSize &area, int count, int step)
{
    QList<QRect> out;
    for (int i = 0; i < count; ++i)
        out.append(slot(area, i, step));
    return out;
}

} // namespace WindowPlacement
