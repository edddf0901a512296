/*
 * Draws the indent ruler and turns drags on its markers into indents. IndentRuler keeps the
 * positions in twips, and they are converted to this widget's pixels through origin, which follows
 * the editor's text edge. An event filter on the editor's viewport refits the inner width whenever
 * the viewport is resized or moved. A press picks a marker and starts the drag, each move updates
 * it, and the release hands the resulting indents out through indentsDragged. showSelection sets
 * the markers from outside.
 */
#include "app/ruler.h"

#include "document/richtextbox.h"
#include "document/rtfformat.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

namespace {

constexpr int kMarkerSize = 9; // 135 twips
constexpr int kHeight = 17;    // 255 twips
// Twips per centimetre; the ticks fall at quarter * 567 / 4 in integer twips, so the first is at
// 141.
constexpr int kCentimetre = 567;

} // namespace

using Marker = IndentRuler::Marker;

Ruler::Ruler(RichTextBox *editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("picRuler"));
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    setMouseTracking(false);
    // The viewport's resizes and moves reach eventFilter, which keeps the scale's width in step
    // with the text.
    if (editor)
        editor->view()->viewport()->installEventFilter(this);
    followEditorWidth();
}

QSize Ruler::sizeHint() const
{
    return {400, kHeight};
}

int Ruler::origin() const
{
    if (!m_editor || !m_editor->view())
        return 0;
    const QWidget *viewport = m_editor->view()->viewport();
    const int margin = int(m_editor->document()->documentMargin());
    // Both points are mapped into the window so the offset holds however the ruler and editor are
    // nested; adding the document margin puts the zero at the text's edge rather than the
    // viewport's.
    return viewport->mapTo(window(), QPoint(margin, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
}

int Ruler::twipsAt(int x) const
{
    return RtfFormat::twipsFromPixels(x - origin());
}

int Ruler::pixelsAt(int twips) const
{
    return origin() + qRound(RtfFormat::pixelsFromTwips(twips));
}

void Ruler::followEditorWidth()
{
    if (!m_editor || !m_editor->view())
        return;
    const int margin = int(m_editor->document()->documentMargin());
    // The text width is the viewport less a margin on each side, clamped at zero when the viewport
    // is narrower than both margins.
    const int width = std::max(0, m_editor->view()->viewport()->width() - 2 * margin);
    m_markers.setInnerWidth(RtfFormat::twipsFromPixels(width));
    update();
}

bool Ruler::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        followEditorWidth();
    return QWidget::eventFilter(watched, event);
}

void Ruler::showSelection(std::optional<int> indent, std::optional<int> hanging,
                          std::optional<int> rightIndent)
{
    m_markers.showSelection(indent, hanging, rightIndent);
    update();
}

QRect Ruler::markerRect(Marker marker) const
{
    // Each marker is centred on its position; the first-line marker hangs from the top edge,
    // the other two stand on the bottom edge.
    const int x = pixelsAt(m_markers.left(marker)) - kMarkerSize / 2;
    const int top = marker == Marker::FirstLine ? 0 : kHeight - kMarkerSize;
    return {x, top, kMarkerSize, kMarkerSize};
}

QPoint Ruler::markerCenter(Marker marker) const
{
    return markerRect(marker).center();
}

Marker Ruler::markerAt(const QPoint &pos) const
{
    for (Marker m : {Marker::FirstLine, Marker::Following, Marker::Right}) {
        // One pixel of slack on either side makes a nine-pixel marker easier to hit; FirstLine is
        // tried first, so it wins where the rectangles meet on the middle row.
        if (markerRect(m).adjusted(-1, 0, 1, 0).contains(pos))
            return m;
    }
    return Marker::None;
}

void Ruler::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Marker m = markerAt(event->position().toPoint());
    if (m == Marker::None)
        return;
    m_markers.press(m, twipsAt(event->position().toPoint().x()));
    update();
}

void Ruler::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_markers.dragging())
        return;
    m_markers.move(twipsAt(event->position().toPoint().x()));
    update();
}

void Ruler::mouseReleaseEvent(QMouseEvent *event)
{
    // A release with no drag in progress is ignored, so indentsDragged fires only after a press
    // that landed on a marker.
    if (event->button() != Qt::LeftButton || !m_markers.dragging())
        return;
    const int x = twipsAt(event->position().toPoint().x());
    const IndentRuler::Indents indents = m_markers.release(x);
    update();
    emit indentsDragged(indents);
}

void Ruler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette pal = palette();
    const int x0 = origin();
    const int x1 = pixelsAt(m_markers.innerWidth());
    // The band of the text width, with a tick every quarter centimetre and the centimetres
    // numbered.
    const QRect band(x0, 3, std::max(0, x1 - x0), kHeight - 6);
    p.fillRect(band, pal.color(QPalette::Base));
    p.setPen(pal.color(QPalette::Mid));
    p.drawRect(band.adjusted(0, 0, -1, -1));
    QFont small = font();
    small.setPointSizeF(6.5);
    p.setFont(small);
    p.setPen(pal.color(QPalette::Text));
    const int mid = kHeight / 2;
    // The loop stops at the first tick at or past the text's right end. Every fourth quarter shows
    // its centimetre number instead of a tick, the half-centimetre ticks reach 3 pixels from the
    // middle and the other quarter ticks 1.
    for (int quarter = 1;; ++quarter) {
        const int t = quarter * kCentimetre / 4;
        const int x = pixelsAt(t);
        if (x >= x1)
            break;
        if (quarter % 4 == 0) {
            const QString number = QString::number(quarter / 4);
            const QRect r(x - 8, 0, 16, kHeight);
            p.drawText(r, Qt::AlignCenter, number);
        } else {
            const int h = quarter % 2 == 0 ? 3 : 1;
            p.drawLine(x, mid - h, x, mid + h);
        }
    }

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pal.color(QPalette::WindowText));
    p.setBrush(pal.color(QPalette::Button));
    auto triangle = [&](const QRect &r, bool down) {
        // The first-line marker points down from the top edge and the others point up; the right
        // base corner at r.right() + 1 makes each triangle span the marker's full nine pixels.
        const QPointF tip(r.center().x() + 0.5, down ? r.bottom() + 0.5 : r.top());
        const qreal base = down ? r.top() : r.bottom() + 0.5;
        const QPointF pts[] = {QPointF(r.left(), base), QPointF(r.right() + 1, base), tip};
        p.drawPolygon(pts, 3);
    };
    triangle(markerRect(Marker::FirstLine), true);
    triangle(markerRect(Marker::Following), false);
    triangle(markerRect(Marker::Right), false);
}
