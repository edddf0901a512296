/*
 * Draws small pictures in a 22-unit design space on any paint device: the constructor scales one
 * QPainter so that every helper takes units, and snap, edge, outlineRect and fillRect move
 * coordinates onto pixel centres or pixel edges so straight outlines stay sharp. The primitives
 * shape, bar, line, stroke and dot set the pen and brush they need before drawing, and the picture
 * helpers such as page, folder, lens, the arrows, the badge and letters are built from them.
 * mirror changes the shared painter transform, so it affects only what is drawn after it.
 */
#include "app/iconpainter.h"

#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QtMath>

#include <cmath>

// Size 16 gives a scale of 16 / 22 ≈ 0.727 pixels per unit and a 1-pixel outline; size 32 gives
// 1.45 and still 1 pixel; from 33 pixels up the outline is 2 pixels wide.
IconPainter::IconPainter(QPaintDevice *device, int size)
    : m_p(device)
    , m_size(size)
    , m_scale(size / grid)
    , m_stroke(qMax(1, qRound(size / grid)))
{
    m_p.setRenderHint(QPainter::Antialiasing);
    m_p.scale(m_scale, m_scale);
}

// An odd pixel width is centred on a pixel centre (floor + 0.5) so the line covers whole pixels,
// and an even width sits on a pixel edge. At size 16, u = 3 is 2.18 px, becomes 2.5 px, and
// returns as 2.5 / 0.727 ≈ 3.44 units.
qreal IconPainter::snap(qreal u) const
{
    const qreal px = u * m_scale;
    const int width = qRound(m_stroke);
    return (width % 2 ? std::floor(px) + 0.5 : std::round(px)) / m_scale;
}

qreal IconPainter::edge(qreal u) const
{
    return std::round(u * m_scale) / m_scale;
}

// Both corners are snapped separately, so the width follows the snapped far edge and can differ by
// a pixel between equal rectangles at different places.
QRectF IconPainter::outlineRect(qreal x, qreal y, qreal w, qreal h) const
{
    return QRectF(QPointF(snap(x), snap(y)), QPointF(snap(x + w), snap(y + h)));
}

QRectF IconPainter::fillRect(qreal x, qreal y, qreal w, qreal h) const
{
    // The size is rounded on its own, not through the far edge, so that bars of one size keep
    // one size wherever they fall on the pixel grid; at least one pixel, or thin lines vanish.
    const qreal width = qMax<qreal>(1, std::round(w * m_scale)) / m_scale;
    const qreal height = qMax<qreal>(1, std::round(h * m_scale)) / m_scale;
    // At size 16 a 1-unit bar is 0.73 px, rounded to 1 px, so it is 1.375 units wide from the
    // rounded left edge.
    return QRectF(edge(x), edge(y), width, height);
}

// stroke() is in units, so after the constructor's scale the outline covers m_stroke whole pixels;
// round joins keep sharp corners from growing points.
void IconPainter::shape(const QPainterPath &path, QColor fill, QColor outline)
{
    QPen pen(outline, stroke());
    pen.setJoinStyle(Qt::RoundJoin);
    m_p.setPen(pen);
    m_p.setBrush(fill);
    m_p.drawPath(path);
}

void IconPainter::box(qreal x, qreal y, qreal w, qreal h, QColor fill, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(outlineRect(x, y, w, h), radius, radius);
    shape(path, fill);
}

void IconPainter::bar(qreal x, qreal y, qreal w, qreal h, QColor color)
{
    m_p.fillRect(fillRect(x, y, w, h), color);
}

void IconPainter::line(QPointF a, QPointF b, QColor color, qreal width)
{
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    m_p.setPen(pen);
    m_p.setBrush(Qt::NoBrush);
    m_p.drawLine(a, b);
}

void IconPainter::stroke(const QPainterPath &path, QColor color, qreal width)
{
    m_p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The brush is cleared because a brush left by shape() or dot() would otherwise fill the
    // inside of an open path such as the lens glint.
    m_p.setBrush(Qt::NoBrush);
    m_p.drawPath(path);
}

void IconPainter::dot(QPointF centre, qreal radius, QColor color)
{
    m_p.setPen(Qt::NoPen);
    m_p.setBrush(color);
    m_p.drawEllipse(centre, radius, radius);
}

void IconPainter::page(qreal x, qreal y, qreal w, qreal h, QColor fill)
{
    const QRectF r = outlineRect(x, y, w, h);
    // A 14 × 18 page has a fold of 4.76 units: the cut starts 4.76 left of the right edge on the
    // top and ends 4.76 below the top on the right edge.
    const qreal fold = qMin(w, h) * 0.34;
    const qreal foldX = snap(x + w - fold);
    const qreal foldY = snap(y + fold);
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(foldX, r.top());
    sheet.lineTo(r.right(), foldY);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    shape(sheet, fill);

    // The flap is drawn after the sheet from the same snapped points, so its diagonal outline lies
    // exactly on the sheet's and its shade covers that corner.
    QPainterPath flap;
    flap.moveTo(foldX, r.top());
    flap.lineTo(foldX, foldY);
    flap.lineTo(r.right(), foldY);
    flap.closeSubpath();
    shape(flap, QColor(IconColors::shade));
}

void IconPainter::textLines(qreal x, qreal y, qreal w, int count, qreal gap, qreal thickness,
                            Qt::Alignment align, QColor color)
{
    for (int i = 0; i < count; ++i) {
        // Odd rows are 62% long unless the alignment includes AlignJustify; with w = 10 and
        // AlignHCenter, row 1 is 6.2 long and starts at x + 1.9. AlignHCenter is tested before
        // AlignRight, and any other alignment starts at x.
        const bool shorter = i % 2 == 1 && !(align & Qt::AlignJustify);
        const qreal len = shorter ? w * 0.62 : w;
        qreal left = x;
        if (align & Qt::AlignHCenter)
            left = x + (w - len) / 2;
        else if (align & Qt::AlignRight)
            left = x + w - len;
        bar(left, y + i * gap, len, thickness, color);
    }
}

void IconPainter::folder(qreal x, qreal y, qreal w, qreal h, bool open)
{
    const qreal tab = h * 0.22;
    const QRectF r = outlineRect(x, y, w, h);
    const qreal tabTop = r.top();
    const qreal bodyTop = snap(y + tab);
    const qreal tabEnd = snap(x + w * 0.4);

    QPainterPath back;
    back.moveTo(r.left(), r.bottom());
    // 1 / m_scale is one pixel in units, so the top-left corner is rounded by a one-pixel curve at
    // every size.
    back.lineTo(r.left(), tabTop + 1 / m_scale);
    back.quadTo(r.left(), tabTop, r.left() + 1 / m_scale, tabTop);
    back.lineTo(tabEnd, tabTop);
    back.lineTo(tabEnd + tab, bodyTop);
    back.lineTo(r.right(), bodyTop);
    back.lineTo(r.right(), r.bottom());
    back.closeSubpath();
    const QColor body(IconColors::yellow);
    shape(back, open ? body.darker(115) : body);

    if (open) {
        // The front flap leans forward from the bottom edge.
        const qreal flapTop = snap(y + h * 0.42);
        const qreal lean = w * 0.16;
        QPainterPath front;
        front.moveTo(r.left(), r.bottom());
        front.lineTo(r.left() + lean, flapTop);
        front.lineTo(r.right() + lean * 0.35, flapTop);
        front.lineTo(r.right() - lean * 0.4, r.bottom());
        front.closeSubpath();
        shape(front, body);
    } else {
        // A light band under the tab line gives the closed folder its front.
        bar(r.left() + stroke() / 2, bodyTop + stroke() / 2, r.width() - stroke(),
            qMax(stroke(), tab * 0.6), body.lighter(118));
    }
}

void IconPainter::lens(QPointF centre, qreal radius, qreal handle)
{
    // radius / √2 on both axes puts the rim point on the circle at 45° towards the lower right;
    // the handle runs handle units further along that diagonal and is drawn first so the glass
    // covers its inner end.
    const qreal d = radius / std::sqrt(2.0);
    const QPointF rim = centre + QPointF(d, d);
    const QPointF end = rim + QPointF(handle, handle) / std::sqrt(2.0);
    line(rim, end, QColor(IconColors::ink), qMax(2.6, stroke() * 2.2));

    QPainterPath glass;
    glass.addEllipse(centre, radius, radius);
    QColor fill(IconColors::sky);
    fill.setAlpha(200);
    shape(glass, fill);
    // A glint on the glass.
    const QRectF inner(centre - QPointF(radius, radius) * 0.6, QSizeF(radius, radius) * 1.2);
    QPainterPath glint;
    glint.arcMoveTo(inner, 100);
    glint.arcTo(inner, 100, 60);
    stroke(glint, QColor(IconColors::paper), stroke());
}

void IconPainter::arrowHead(QPointF tip, QPointF direction, qreal size, QColor color)
{
    const qreal len = std::hypot(direction.x(), direction.y());
    if (len <= 0)
        return;
    const QPointF d = direction / len;
    // n is d turned by 90°. Tip (10, 10), direction (1, 0) and size 4 give base (6, 10) and back
    // corners (6, 13.4) and (6, 6.6).
    const QPointF n(-d.y(), d.x());
    const QPointF base = tip - d * size;
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(base + n * size * 0.85);
    head.lineTo(base - n * size * 0.85);
    head.closeSubpath();
    m_p.setPen(QPen(color, stroke() * 0.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_p.setBrush(color);
    m_p.drawPath(head);
}

void IconPainter::arrow(QPointF from, QPointF to, QColor color, qreal width, qreal head)
{
    const QLineF shaft(from, to);
    if (shaft.length() <= head)
        return;
    const QPointF d = (to - from) / shaft.length();
    // The shaft stops inside the head so that its round end does not show past the tip.
    m_p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    m_p.setBrush(Qt::NoBrush);
    // From (2, 11) to (20, 11) with head 4 the shaft stops at (17.6, 11), inside the head whose
    // base is at x = 16.
    m_p.drawLine(from, to - d * head * 0.6);
    arrowHead(to, d, head, color);
}

void IconPainter::arcArrow(QPointF centre, qreal radius, qreal start, qreal span, QColor color,
                           qreal width, qreal head)
{
    const QRectF circle(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    // The arc ends where the head begins; the head points along the circle at that point.
    const qreal headAngle = qRadiansToDegrees(head * 0.8 / radius) * (span < 0 ? -1 : 1);
    QPainterPath arc;
    arc.arcMoveTo(circle, start);
    arc.arcTo(circle, start, span - headAngle);
    m_p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    m_p.setBrush(Qt::NoBrush);
    m_p.drawPath(arc);

    const qreal baseAngle = qDegreesToRadians(start + span - headAngle);
    const QPointF base = centre + QPointF(std::cos(baseAngle), -std::sin(baseAngle)) * radius;
    const qreal sign = span < 0 ? -1 : 1;
    // (−sin, −cos) is the derivative of the circle point (cos, −sin), the direction of growing
    // angle on screen; the sign turns it round for clockwise spans. The tip is placed head units
    // along it so that the head's base meets the arc's end.
    const QPointF tangent = QPointF(-std::sin(baseAngle), -std::cos(baseAngle)) * sign;
    arrowHead(base + tangent * head, tangent, head, color);
}

void IconPainter::plusBadge(QPointF centre, qreal radius, QColor color)
{
    // A paper ring keeps the badge apart from what lies under it.
    dot(centre, radius + stroke(), QColor(IconColors::paper));
    dot(centre, radius, color);
    const qreal arm = radius * 0.58;
    const qreal w = qMax(radius * 0.42, stroke() * 1.5);
    m_p.setPen(QPen(QColor(IconColors::paper), w, Qt::SolidLine, Qt::FlatCap));
    m_p.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
    m_p.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
}

void IconPainter::letters(const QString &text, QRectF box, qreal pixelSize, bool serif, bool bold,
                          bool italic, QColor color, Qt::Alignment align)
{
    static const QStringList serifs{QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Serif"),
                                    QStringLiteral("Liberation Serif"), QStringLiteral("serif")};
    static const QStringList sans{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                                  QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")};
    QFont font;
    font.setFamilies(serif ? serifs : sans);
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    // Drawn as outlines the size may be fractional; the painter scales the path.
    font.setPixelSize(qMax(1, qRound(pixelSize * 8)));
    font.setBold(bold);
    font.setItalic(italic);
    QPainterPath path;
    path.addText(0, 0, font, text);
    // Shrinking by 0.125 undoes the eightfold pixel size, keeping the size to an eighth of a unit:
    // pixelSize 6.3 is laid out at 50 pixels and drawn at a size of 6.25 units.
    path = QTransform::fromScale(0.125, 0.125).map(path);
    // The ink of the letters, not their font box, is placed, so that letters sit where the
    // picture needs them whatever the font's ascent.
    const QRectF ink = path.boundingRect();
    // Each axis is centred unless a side flag is set; AlignLeft wins over AlignRight and AlignTop
    // over AlignBottom, and AlignCenter sets neither side.
    qreal dx = box.center().x() - ink.center().x();
    if (align & Qt::AlignLeft)
        dx = box.left() - ink.left();
    else if (align & Qt::AlignRight)
        dx = box.right() - ink.right();
    qreal dy = box.center().y() - ink.center().y();
    if (align & Qt::AlignTop)
        dy = box.top() - ink.top();
    else if (align & Qt::AlignBottom)
        dy = box.bottom() - ink.bottom();
    m_p.setPen(Qt::NoPen);
    m_p.setBrush(color);
    m_p.drawPath(path.translated(dx, dy));
}

void IconPainter::mirror()
{
    // Translating before scaling maps x to 22 − x, so the picture flips inside the grid rather
    // than off its left edge; the transform stays in place for every later call.
    m_p.translate(grid, 0);
    m_p.scale(-1, 1);
}
