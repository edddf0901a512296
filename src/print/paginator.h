#pragma once

#include "print/pagesetup.h"

#include <QList>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

class QPaintDevice;
class QPainter;
class QTextDocument;

/// One page to lay out and draw, as the FORMATRANGE record of the old rich edit control held it.
struct FormatRangeRecord
{
    /// Draws the page, on its device at that device's resolution; null only lays it out.
    QPainter *hdc = nullptr;
    /// The device the text is laid out for: its resolution decides fonts and line breaks, so
    /// a page drawn on the screen breaks where the same page breaks on this device.
    const QPaintDevice *hdcTarget = nullptr;
    /// Where the text goes, in twips from the drawing device's origin: the page less margins.
    TwipsRect rc;
    /// Editor position the page begins at (a paragraph break counts two, CR LF).
    int cpMin = 0;
};

/// Pagination over a copy of a document: lays the text out line by line into a page
/// rectangle and tells where the next page begins. The lines come from the document's own
/// layout engine at the width of the rectangle and the resolution of the target device; the
/// pages are ours: a page takes whole lines from the first one on while they fit, at least
/// one, and ends before a paragraph that asks for a new page.
///
/// The copy is laid out only as far as the pages asked for, so that a long document can be
/// paginated a page at a time between other work. Later edits of the document are not seen.
class Paginator
{
public:
    explicit Paginator(const QTextDocument &document);
    ~Paginator();
    Paginator(const Paginator &) = delete;
    Paginator &operator=(const Paginator &) = delete;

    /// Length of the text in editor positions.
    int textLength() const;

    /// Lays the text from fr.cpMin out into fr.rc for fr.hdcTarget, draws the lines that fit
    /// on fr.hdc when there is one, and returns the editor position of the first character
    /// that did not fit; textLength() when the rest of the text did. A cpMin inside a line
    /// starts the page with that whole line.
    int FormatRange(const FormatRangeRecord &fr);

private:
    struct Page;
    class MetricsDevice;
    void layOut(const QPaintDevice &target, double width);
    Page findPage(int docPosition, double height) const;
    void draw(QPainter &painter, const FormatRangeRecord &fr, const Page &page) const;

    std::unique_ptr<QTextDocument> m_doc;
    std::unique_ptr<MetricsDevice> m_device;
    std::unique_ptr<class QObject> m_timerBlock;
    double m_width = -1;
};

/// The whole paintable area of a device in twips, rounded to whole twips.
QSize pageTwips(const QPaintDevice &device);

/// Called between the pages of a long run with the editor position reached; returning false
/// stops the run.
using PageStep = std::function<bool(int position)>;

/// Counts the pages: formats page after page with `fr` (its cpMin is ignored) from the start
/// of the text and gives where each page begins, so the count is the list's size. Nothing is
/// drawn when fr.hdc is null. A document without text has one page. nullopt when `step`
/// stopped the run.
std::optional<QList<int>> PageCtnProc(Paginator &paginator, FormatRangeRecord fr,
                                      const PageStep &step = {});
