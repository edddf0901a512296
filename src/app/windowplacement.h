#pragma once

#include <QList>
#include <QRect>
#include <QSize>

/// Where document windows go inside the main window's document area: a new window and the
/// "cascade" arrangement use the same slots, each one title bar lower and further right than
/// the one before, all of a useful size and wholly inside the visible area.
namespace WindowPlacement {

/// The size of a cascaded or new window: three quarters of the area, but at least 400 × 300
/// (never more than the area).
QSize windowSize(const QSize &area);
/// The place of slot `index` (0-based); slots start again at the top left when the next one
/// would leave the area.
QRect slot(const QSize &area, int index, int step);
/// Slots 0 … count − 1.
QList<QRect> cascade(const QSize &area, int count, int step);

} // namespace WindowPlacement
