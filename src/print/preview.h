#pragma once

#include <QSize>
#include <QString>
#include <QStringView>

/// The arithmetic of the print preview window: its five zoom levels, the sizes of their
/// surfaces, which buttons are enabled and how far the scroll bars reach.
namespace Preview {

/// Zoom levels 1 to 5 show the page at 150, 100, 75, 50 and 25 per cent.
inline constexpr int ZoomCount = 5;
/// The list text of a zoom level ("150" … "25").
QString zoomText(int index);
/// The zoom level a list text names; 0 for none.
int zoomIndex(QStringView text);

/// The surface of zoom level `index` for a page of `page` pixels: 150 % of the page's area
/// (√1.5 in each direction), the page itself, then 75, 50 and 25 per cent of each side,
/// rounded to whole pixels.
QSize surfaceSize(QSize page, int index);

struct ZoomButtons
{
    bool zoomIn = false;
    bool zoomOut = false;
};
ZoomButtons zoomButtons(int index);

struct PageButtons
{
    bool previous = false;
    bool next = false;
};
/// The page buttons on page `page` of `total`.
PageButtons pageButtons(int page, int total);

/// One scroll bar of the viewport: it shows when the surface is larger than the viewport,
/// and reaches a little beyond the surface's far edge.
struct ScrollRange
{
    int maximum = 0;
    bool visible = false;
};
ScrollRange scrollRange(int surface, int viewport);

/// Pixels between the viewport's corner and the surface when it is not scrolled.
inline constexpr int SurfaceOffset = 8;
/// Width of the scroll bars and the room kept for them.
inline constexpr int ScrollBarWidth = 17;
inline constexpr int ScrollBarRoom = 18;
/// A small and a large step of the scroll bars.
inline constexpr int ScrollStep = 10;

} // namespace Preview
