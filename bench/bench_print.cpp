// Printing figures on a long formatted document: counting its pages as the preview does while
// a window repaints meanwhile, opening the preview, showing its last page, and printing every
// page to a PDF file.
// Usage: bench_print [paragraphs]   (run with QT_QPA_PLATFORM=offscreen or under Xvfb)
#include "document/richtextbox.h"
#include "print/frmprintpreview.h"
#include "print/paginator.h"
#include "print/printcommands.h"
#include "print/printjob.h"
#include "print/printprogress.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Converts the elapsed time to milliseconds as a fraction, so stretches shorter than one
// millisecond still show.
double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// A formatted document as the editor saves it: three faces, sizes, bold, italic, underline,
// colours, alignments and Czech letters in the windows-1250 code page. The same count always
// gives the same document.
QByteArray makeRtf(int paragraphs)
{
    // Each entry is one word. The \'hh escapes are single bytes read in the code page that the
    // header declares with \ansicpg1250.
    static const char *words[] = {"editor",         "soubor",      "text",
                                  "p\\'f8evod",     "str\\'e1nka", "odstavec",
                                  "p\\'edsmo",      "barva",       "seznam",
                                  "obr\\'e1zek",    "tabulka",     "\\'f8\\'e1dek",
                                  "znak",           "form\\'e1t",  "dokument",
                                  "v\\'fdsledek",   "okno",        "n\\'e1stroj",
                                  "p\\'f8\\'edkaz", "zpr\\'e1va",  "\\'9elu\\'9dou\\'e8k\\'fd",
                                  "k\\'f9\\'f2"};
    static const char *aligns[] = {"\\ql", "\\qj", "\\qc", "\\qr"};
    // A linear congruential generator with a fixed seed, so the same paragraph count always yields
    // byte-identical RTF. next(n) returns a value in [0, n) taken from bit 16 upwards, because the
    // low bits of such a generator repeat with short periods.
    quint32 seed = 12345;
    auto next = [&seed](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}"
                     "{\\f1\\froman DejaVu Serif;}{\\f2\\fmodern DejaVu Sans Mono;}}"
                     "{\\colortbl ;\\red192\\green0\\blue0;\\red0\\green0\\blue160;"
                     "\\red0\\green128\\blue0;}\n";
    // About 300 bytes per paragraph, so the default 3750 paragraphs reserve roughly 1.1 MB before
    // appending.
    rtf.reserve(paragraphs * 300);
    for (int p = 0; p < paragraphs; ++p) {
        rtf += "\\pard";
        rtf += aligns[next(4)];
        // Space after the paragraph in twips: 0, 60 or 120.
        rtf += QByteArray("\\sa") + QByteArray::number(next(3) * 60);
        // Font index 0 to 2, matching the three entries of the font table above.
        rtf += QByteArray("\\f") + QByteArray::number(next(3));
        // Sizes are in half-points: 18, 20, 22 or 24, which is 9 to 12 pt. The trailing space ends
        // the control word.
        rtf += QByteArray("\\fs") + QByteArray::number(18 + 2 * next(4)) + ' ';
        // Each paragraph has 20 to 59 words.
        const int count = 20 + int(next(40));
        for (int w = 0; w < count; ++w) {
            // Styles 0 to 4 wrap the word in a format. Styles 5 to 11, seven of twelve, leave it
            // plain.
            const quint32 style = next(12);
            const char *on = style == 0   ? "\\b "
                             : style == 1 ? "\\i "
                             : style == 2 ? "\\ul "
                             : style == 3 ? "\\cf1 "
                             : style == 4 ? "\\cf2 "
                                          : "";
            // Mirrors `on` so each format is switched off right after its word. Styles 3 and 4
            // both go back to colour 0, the empty first entry of the colour table.
            const char *off = style == 0   ? "\\b0 "
                              : style == 1 ? "\\i0 "
                              : style == 2 ? "\\ul0 "
                              : style <= 4 ? "\\cf0 "
                                           : "";
            rtf += on;
            rtf += words[next(std::size(words))];
            rtf += off;
            rtf += ' ';
        }
        rtf += "\\par\n";
    }
    rtf += "}";
    return rtf;
}

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Counts only paint events and returns false, so the window still receives and performs
        // every paint.
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// A run's steps as production runs them, timing the longest stretch without one.
struct TimedSteps
{
    // Gaps are measured from construction, so the first stretch includes the time before the run's
    // first step.
    PrintProgress progress;
    QElapsedTimer sinceLast;
    double longest = 0;
    int steps = 0;

    TimedSteps(QWidget *parent, int total) : progress(parent, QStringLiteral("..."), total)
    {
        sinceLast.start();
    }
    // The returned callable captures this, so it must not be called after this object is gone. It
    // records the gap before calling progress and restarts the timer after progress returns, so
    // the time spent inside progress is not counted as a stretch. Its answer is passed back to the
    // caller.
    PageStep step()
    {
        return [this](int position) {
            longest = std::max(longest, ms(sinceLast));
            ++steps;
            const bool go = progress(position);
            sinceLast.restart();
            return go;
        };
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // atoi turns text that is not a number into 0 paragraphs.
    const int paragraphs = argc > 1 ? std::atoi(argv[1]) : 3750;

    QWidget window;
    window.resize(1000, 700);
    RichTextBox box(&window);
    box.resize(1000, 700);
    // The window is shown before the document is loaded, so the box has its size and can paint
    // during the runs.
    window.show();
    QElapsedTimer t;
    t.start();
    box.setTextRTF(makeRtf(paragraphs));
    std::printf("document: %d paragraphs, %d characters, loaded in %.0f ms\n", paragraphs,
                box.TextLength(), ms(t));

    // The settings below stay on this QPrinter for all three measurements: PDF output and an A4
    // portrait page with zero margins.
    QPrinter &device = printer();
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    const QSize page = pageTwips(device);
    // The text area comes from the page size in twips and a default PageSetup. The same rectangle
    // is used for counting and for printing.
    const TwipsRect rc = textArea(page.width(), page.height(), PageSetup{});

    // The window keeps asking to be painted, as a window does while the user moves things.
    PaintCounter counter;
    window.installEventFilter(&counter);
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, &window, [&] { window.update(); });
    // The timer asks for a repaint every 16 ms, but it fires only while events are processed. The
    // paint count therefore shows how often the run let the event loop through.
    repaint.start(16);

    {
        t.restart();
        Paginator paginator(*box.document());
        // Constructing the Paginator is timed on its own as the document copy. The page count's
        // figure still includes this time.
        const double copy = ms(t);
        TimedSteps steps(&window, paginator.textLength());
        FormatRangeRecord fr;
        fr.hdcTarget = &device;
        fr.rc = rc;
        counter.paints = 0;
        const auto starts = PageCtnProc(paginator, fr, steps.step());
        // Prints -1 pages when PageCtnProc returns no result.
        std::printf("page count: %lld pages in %.0f ms (copy of the document %.0f ms); "
                    "longest stretch without painting %.1f ms; %d paints meanwhile\n",
                    starts ? qint64(starts->size()) : -1LL, ms(t), copy, steps.longest,
                    counter.paints);
    }

    {
        t.restart();
        frmPrintPreview preview(&window, *box.document(), device);
        preview.load();
        std::printf("preview open (count, first page, five zoom surfaces): %.0f ms\n", ms(t));
        t.restart();
        const int last = preview.cboPageNo->count() - 1;
        preview.cboPageNo->setCurrentIndex(last);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices. It
        // is emitted here so the preview's handler renders the last page.
        emit preview.cboPageNo->activated(last);
        std::printf("preview of the last page: %.0f ms\n", ms(t));
    }

    {
        // The temporary directory and the PDF inside it are removed when this block ends.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("all.pdf"));
        device.setOutputFileName(file);
        t.restart();
        Paginator paginator(*box.document());
        TimedSteps steps(&window, paginator.textLength());
        counter.paints = 0;
        const PrintOutcome outcome = printPages(paginator, device, rc, 0, 0, steps.step());
        const double total = ms(t);
        std::printf("print to PDF: %d pages in %.0f ms (%.1f pages/s), %.1f MB; longest stretch "
                    "without painting %.1f ms; %d paints meanwhile\n",
                    outcome.pagesPrinted, total, outcome.pagesPrinted / (total / 1000),
                    QFileInfo(file).size() / 1e6, steps.longest, counter.paints);
    }
    return 0;
}
