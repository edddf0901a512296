#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>

class QPaintDevice;

/// The colours of the drawn pictures: dark outlines, light fills and a few clear accents, in
/// the spirit of the light desktop icon themes.
namespace IconColors {
inline constexpr QRgb ink = 0x31363b;    ///< outlines, letters, text lines
inline constexpr QRgb paper = 0xfcfcfc;  ///< pages and window interiors
inline constexpr QRgb shade = 0xd5d9dd;  ///< folded corners, printer bodies, shadows
inline constexpr QRgb lines = 0x9aa3ab;  ///< text lines drawn on a page
inline constexpr QRgb blue = 0x1d99f3;   ///< arrows and the main accent
inline constexpr QRgb sky = 0xb3defb;    ///< light blue fills (lenses, skies, previews)
inline constexpr QRgb green = 0x27ae60;  ///< "new", "go on"
inline constexpr QRgb red = 0xda4453;    ///< "stop", strong marks
inline constexpr QRgb orange = 0xf67400; ///< the program's own mark
inline constexpr QRgb yellow = 0xfdbc4b; ///< folders, the sun, pencils
inline constexpr QRgb wood = 0xf3dcb5;   ///< the palette board, pencil wood
} // namespace IconColors

/// Draws one small picture on a design grid of 22 × 22 units, whatever the pixel size: the
/// painter is scaled so that a unit is size / 22 pixels, and outlines keep a whole number of
/// pixels. Coordinates given to the snapping helpers land on pixel centres, so that straight
/// outlines stay sharp at 16, 22 and 32 pixels. The shape helpers are the building blocks that
/// the pictures share: pages, folders, arrows, lenses and letters.
class IconPainter
{
public:
    static constexpr qreal grid = 22;

    IconPainter(QPaintDevice *device, int size);

    QPainter &painter() { return m_p; }
    int size() const { return m_size; }
    /// Width of an outline in units: one pixel per 22 pixels of size, at least one.
    qreal stroke() const { return m_stroke / m_scale; }
    /// A coordinate moved onto the centre line of an outline of the current width.
    qreal snap(qreal u) const;
    /// A coordinate moved onto the nearest pixel edge, for filled bars.
    qreal edge(qreal u) const;
    QRectF outlineRect(qreal x, qreal y, qreal w, qreal h) const;
    QRectF fillRect(qreal x, qreal y, qreal w, qreal h) const;

    /// Fills `path` and outlines it in ink with the standard outline width.
    void shape(const QPainterPath &path, QColor fill, QColor outline = QColor(IconColors::ink));
    void box(qreal x, qreal y, qreal w, qreal h, QColor fill, qreal radius = 0);
    void bar(qreal x, qreal y, qreal w, qreal h, QColor color);
    /// A line `width` units wide, with round ends.
    void line(QPointF a, QPointF b, QColor color, qreal width);
    void stroke(const QPainterPath &path, QColor color, qreal width);
    void dot(QPointF centre, qreal radius, QColor color);

    /// A sheet of paper with its top right corner folded.
    void page(qreal x, qreal y, qreal w, qreal h, QColor fill = QColor(IconColors::paper));
    /// Text lines across a box, alternately full and shorter, aligned as `align` says
    /// (Qt::AlignLeft, AlignHCenter, AlignRight or AlignJustify).
    void textLines(qreal x, qreal y, qreal w, int count, qreal gap, qreal thickness,
                   Qt::Alignment align = Qt::AlignLeft, QColor color = QColor(IconColors::lines));
    /// A folder; an open one shows its front flap tilted forward.
    void folder(qreal x, qreal y, qreal w, qreal h, bool open = false);
    /// A magnifying glass: a lens centred at `centre` and a handle towards the lower right.
    void lens(QPointF centre, qreal radius, qreal handle);
    /// The filled head of an arrow whose tip is at `tip`, pointing along `direction`.
    void arrowHead(QPointF tip, QPointF direction, qreal size, QColor color);
    /// A straight arrow: a shaft `width` units wide and a head at `to`.
    void arrow(QPointF from, QPointF to, QColor color, qreal width = 2.5, qreal head = 4);
    /// An arrow along a circle of `radius` around `centre`, from angle `start` through `span`
    /// degrees (counter-clockwise when positive), with its head at the end.
    void arcArrow(QPointF centre, qreal radius, qreal start, qreal span, QColor color,
                  qreal width = 2.2, qreal head = 4.5);
    /// A round badge with a plus sign, for "new" pictures.
    void plusBadge(QPointF centre, qreal radius, QColor color);
    /// Text filled as a shape, centred in a box; the fonts are chosen by family lists so that
    /// every machine draws the letters from a real font.
    void letters(const QString &text, QRectF box, qreal pixelSize, bool serif, bool bold,
                 bool italic, QColor color, Qt::Alignment align = Qt::AlignCenter);

    /// Mirrors the rest of the drawing left to right.
    void mirror();

private:
    QPainter m_p;
    int m_size;
    qreal m_scale;
    qreal m_stroke; ///< outline width in pixels
};
