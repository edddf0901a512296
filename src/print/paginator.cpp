#include "print/paginator.h"

#include "document/positionmap.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kTwipsPerInch = 1440.0;

// The layout engine goes on laying the document out from a timer whenever events run, in
// steps of up to 200000 characters; between two pages of a long run that would stall the
// windows for a good while. The pages ask for exactly as much layout as they need instead.
class LayoutTimerBlock : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::Timer; }
};

} // namespace

// Stands in for the target device with that device's metrics, so that the layout never holds
// on to a device that may be gone by the time it lays out more lines.
class Paginator::MetricsDevice : public QPaintDevice
{
public:
    explicit MetricsDevice(const QPaintDevice &d)
        : m_width(d.width())
        , m_height(d.height())
        , m_widthMM(d.widthMM())
        , m_heightMM(d.heightMM())
        , m_depth(d.depth())
        , m_dpiX(d.logicalDpiX())
        , m_dpiY(d.logicalDpiY())
        , m_physicalDpiX(d.physicalDpiX())
        , m_physicalDpiY(d.physicalDpiY())
    {}

    bool sameMetrics(const QPaintDevice &d) const
    {
        return d.logicalDpiX() == m_dpiX && d.logicalDpiY() == m_dpiY &&
               d.physicalDpiX() == m_physicalDpiX && d.physicalDpiY() == m_physicalDpiY;
    }

    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_width;
        case PdmHeight:
            return m_height;
        case PdmWidthMM:
            return m_widthMM;
        case PdmHeightMM:
            return m_heightMM;
        case PdmNumColors:
            return m_depth >= 24 ? INT_MAX : 1 << m_depth;
        case PdmDepth:
            return m_depth;
        case PdmDpiX:
            return m_dpiX;
        case PdmDpiY:
            return m_dpiY;
        case PdmPhysicalDpiX:
            return m_physicalDpiX;
        case PdmPhysicalDpiY:
            return m_physicalDpiY;
        case PdmDevicePixelRatio:
            return 1;
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    int m_width, m_height, m_widthMM, m_heightMM, m_depth;
    int m_dpiX, m_dpiY, m_physicalDpiX, m_physicalDpiY;
};

// A page of the layout, in the target device's units: it shows the lines from `top` up to
// `stop`, the first of them line `line` of `block`, and the next page begins at document
// position `next` (-1: the text ended).
struct Paginator::Page
{
    double top = 0;
    double stop = 0;
    int next = -1;
    QTextBlock block;
    int line = 0;
};

Paginator::Paginator(const QTextDocument &document)
    : m_doc(document.clone())
    , m_timerBlock(std::make_unique<LayoutTimerBlock>())
{
    m_doc->setUndoRedoEnabled(false);
    // The page rectangle is the whole text area: no document margin inside it.
    m_doc->setDocumentMargin(0);
    m_doc->documentLayout()->installEventFilter(m_timerBlock.get());
}

Paginator::~Paginator()
{
    // The layout asks its device for metrics until it goes: let it go first.
    m_doc.reset();
}

int Paginator::textLength() const
{
    return PositionMap::editorLength(*m_doc);
}

void Paginator::layOut(const QPaintDevice &target, double width)
{
    if (m_device && m_device->sameMetrics(target) && m_width == width)
        return;
    auto device = std::make_unique<MetricsDevice>(target);
    m_doc->documentLayout()->setPaintDevice(device.get());
    m_device = std::move(device);
    m_width = width;
    // A new width lays the whole document out again, lazily from the start.
    m_doc->setTextWidth(width);
}

Paginator::Page Paginator::findPage(int docPosition, double height) const
{
    QAbstractTextDocumentLayout *layout = m_doc->documentLayout();
    const QTextBlock startBlock = m_doc->findBlock(docPosition);
    Page page;
    bool first = true;
    double limit = 0;
    for (QTextBlock b = startBlock; b.isValid(); b = b.next()) {
        if (!b.isVisible())
            continue;
        // Asking for the block's place lays the document out as far as the block.
        const QRectF rect = layout->blockBoundingRect(b);
        const QTextLayout *lines = b.layout();
        if (lines->lineCount() == 0)
            continue;
        const auto pageBreak = b.blockFormat().pageBreakPolicy();
        if (!first && (pageBreak & QTextFormat::PageBreak_AlwaysBefore)) {
            page.stop = std::min(limit, rect.top() + lines->lineAt(0).y());
            page.next = b.position();
            return page;
        }
        int i = 0;
        if (b == startBlock) {
            const QTextLine at = lines->lineForTextPosition(docPosition - b.position());
            i = at.isValid() ? at.lineNumber() : lines->lineCount() - 1;
        }
        for (; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double top = rect.top() + line.y();
            if (first) {
                page.top = top;
                page.block = b;
                page.line = i;
                limit = top + height;
                first = false;
            } else if (top + line.height() > limit) {
                page.stop = std::min(limit, top);
                page.next = b.position() + line.textStart();
                return page;
            }
        }
        if ((pageBreak & QTextFormat::PageBreak_AlwaysAfter) && b.next().isValid()) {
            const QTextLine last = lines->lineAt(lines->lineCount() - 1);
            page.stop = std::min(limit, rect.top() + last.y() + last.height());
            page.next = b.next().position();
            return page;
        }
    }
    page.stop = limit;
    return page;
}

void Paginator::draw(QPainter &painter, const FormatRangeRecord &fr, const Page &page) const
{
    const QPaintDevice &device = *painter.device();
    const QPaintDevice &target = *fr.hdcTarget;
    painter.save();
    painter.translate(fr.rc.left * device.logicalDpiX() / kTwipsPerInch,
                      fr.rc.top * device.logicalDpiY() / kTwipsPerInch);
    // From here on the units are the target's, in which the lines were laid out.
    painter.scale(double(device.logicalDpiX()) / target.logicalDpiX(),
                  double(device.logicalDpiY()) / target.logicalDpiY());
    const QRectF shown(0, page.top, m_width, page.stop - page.top);
    painter.translate(0, -page.top);
    painter.setClipRect(shown, Qt::IntersectClip);
    // Text without a colour of its own is black on paper, whatever the desktop's colours.
    painter.setPen(Qt::black);

    // Lines outside the page must not be drawn at all: clipped away they would still be text
    // in a PDF. The layout draws the line above its clip too when a paragraph goes on from
    // the page before, so the lines of such a paragraph are drawn here one by one and the
    // layout draws from the next paragraph on.
    QAbstractTextDocumentLayout *layout = m_doc->documentLayout();
    double from = page.top;
    if (page.block.isValid() && page.line > 0) {
        const QRectF rect = layout->blockBoundingRect(page.block);
        const QTextLayout *lines = page.block.layout();
        for (int i = page.line; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            if (rect.top() + line.y() >= page.stop)
                break;
            line.draw(&painter, rect.topLeft());
        }
        const QTextBlock next = page.block.next();
        from = next.isValid() ? layout->blockBoundingRect(next).top() : page.stop;
    }
    if (from < page.stop) {
        QAbstractTextDocumentLayout::PaintContext context;
        // The layout draws whatever touches its clip: a shade smaller keeps the paragraphs
        // ending where the page begins and beginning where it ends out.
        context.clip = QRectF(0, from + 0.01, m_width, page.stop - from - 0.02);
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
    }
    painter.restore();
}

int Paginator::FormatRange(const FormatRangeRecord &fr)
{
    const int length = textLength();
    if (!fr.hdcTarget || fr.cpMin >= length)
        return length;
    const QPaintDevice &target = *fr.hdcTarget;
    // A text area squeezed to nothing by the margins still takes a line per page.
    const double width = std::max(1.0, fr.rc.width() * target.logicalDpiX() / kTwipsPerInch);
    const double height = std::max(1.0, fr.rc.height() * target.logicalDpiY() / kTwipsPerInch);
    layOut(target, width);
    const Page page = findPage(PositionMap::toDocument(*m_doc, fr.cpMin), height);
    if (fr.hdc)
        draw(*fr.hdc, fr, page);
    return page.next < 0 ? length : PositionMap::toEditor(*m_doc, page.next);
}

QSize pageTwips(const QPaintDevice &device)
{
    return {int(std::nearbyint(device.width() * kTwipsPerInch / device.logicalDpiX())),
            int(std::nearbyint(device.height() * kTwipsPerInch / device.logicalDpiY()))};
}

std::optional<QList<int>> PageCtnProc(Paginator &paginator, FormatRangeRecord fr,
                                      const PageStep &step)
{
    QList<int> starts;
    const int length = paginator.textLength();
    fr.cpMin = 0;
    for (;;) {
        starts.append(fr.cpMin);
        const int next = paginator.FormatRange(fr);
        if (next >= length)
            return starts;
        fr.cpMin = next;
        if (step && !step(next))
            return std::nullopt;
    }
}
