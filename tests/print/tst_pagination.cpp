/*
 * Exercises a Paginator built over a QTextDocument: the text area it gets in twips, the page start
 * positions PageCtnProc lists, the end position FormatRange returns and draws up to, and the PDF
 * pages printPages writes for a page range. Most cases use twelve lines exactly an inch apart,
 * measured against plain white images of a chosen dpi, so every expected position follows from how
 * many whole inches the text area holds. PageCtnProc and printPages both accept a step callback
 * that receives positions as work goes on and stops it by returning false; two tests check that
 * stop.
 */
#include "print/paginator.h"
#include "print/printjob.h"
#include "support/pagefixtures.h"
#include "support/pdftext.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

using Starts = QList<int>;

// Lines "Řádek 01", "Řádek 02" … one paragraph each (10 editor positions with the CR LF),
// every line an inch below the one before on any device.
std::unique_ptr<QTextDocument> inchLines(int count)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    QTextCursor c(doc.get());
    QTextBlockFormat f;
    f.setLineHeight(96, QTextBlockFormat::FixedHeight);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            c.insertBlock();
        c.setBlockFormat(f);
        c.insertText(QStringLiteral("Řádek %1").arg(i, 2, 10, QLatin1Char('0')));
    }
    return doc;
}

// A surface of `size` pixels at `dpi`, white.
QImage surface(int dpi, QSize size = {1, 1})
{
    QImage image(size, QImage::Format_RGB32);
    // QImage keeps resolution per meter, so dpi is divided by 0.0254: 96 dpi becomes
    // qRound(3779.53) = 3780.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

// A text area of 6 × `heightTwips` twips an inch from the top left corner.
TwipsRect area(int heightTwips)
{
    // Coordinates are left, top, right, bottom, as the textArea expectations show, so the right
    // edge is 1440 + 8640 = 10080 and not a width.
    return {1440, 1440, 1440 + 8640, 1440 + heightTwips};
}

} // namespace

class TestPagination : public QObject
{
    Q_OBJECT

private slots:
    void textArea_data();
    void textArea();
    void pageTwipsOfADevice();
    void pageStartsAtWholeLines_data();
    void pageStartsAtWholeLines();
    void paragraphsAskingForANewPage_data();
    void paragraphsAskingForANewPage();
    void pageFromAnyPosition();
    void emptyDocumentIsOnePage();
    void drawsOnlyTheLinesOfThePage_data();
    void drawsOnlyTheLinesOfThePage();
    void stepStopsCounting();
    void printsThePagesAsked_data();
    void printsThePagesAsked();
    void stepStopsPrinting();
};

void TestPagination::textArea_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("margins"); // left, right, top, bottom
    QTest::addColumn<TwipsRect>("expected");
    // Right and bottom are the page size less the margins: 11906 − 1440 = 10466 and 16838 − 1440 =
    // 15398.
    QTest::newRow("A4 with inch margins") << 11906 << 16838 << QList<int>{1440, 1440, 1440, 1440}
                                          << TwipsRect{1440, 1440, 10466, 15398};
    QTest::newRow("no left and right margin")
        << 11906 << 16838 << QList<int>{0, 0, 720, 1440} << TwipsRect{0, 720, 11906, 15398};
    // The expected rectangle is left as computed: right is 5000 − 3000 = 2000, to the left of the
    // 3000 left edge, with no clamping.
    QTest::newRow("margins wider than the page")
        << 5000 << 5000 << QList<int>{3000, 3000, 0, 0} << TwipsRect{3000, 0, 2000, 5000};
}

void TestPagination::textArea()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QList<int>, margins);
    QFETCH(TwipsRect, expected);
    PageSetup m;
    m.LeftMargin = qint16(margins[0]);
    m.RightMargin = qint16(margins[1]);
    m.TopMargin = qint16(margins[2]);
    m.BottomMargin = qint16(margins[3]);
    // The leading :: reaches the free textArea function, which this slot's own name would
    // otherwise hide.
    QCOMPARE(::textArea(width, height, m), expected);
}

void TestPagination::pageTwipsOfADevice()
{
    // Fifteen twips make a pixel at 96 dpi, so 816 × 1056 pixels, 8.5 × 11 inches, give 12240 ×
    // 15840.
    QCOMPARE(pageTwips(surface(96, {816, 1056})), QSize(12240, 15840));
    // At 1200 dpi a pixel is 1.2 twips: 9921 × 1.2 = 11905.2 and 14031 × 1.2 = 16837.2 come out as
    // 11905 and 16837.
    QCOMPARE(pageTwips(surface(1200, {9921, 14031})), QSize(11905, 16837));
}

void TestPagination::pageStartsAtWholeLines_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("heightTwips");
    QTest::addColumn<Starts>("expected");
    // 7200 twips are five inches, so five lines of ten positions fit a page and pages start every
    // 50.
    QTest::newRow("five inches at 96 dpi") << 96 << 7200 << Starts{0, 50, 100};
    QTest::newRow("five inches at 1200 dpi") << 1200 << 7200 << Starts{0, 50, 100};
    // 5760 twips are four inches: four lines a page, pages every 40 positions.
    QTest::newRow("four inches at 300 dpi") << 300 << 5760 << Starts{0, 40, 80};
    // With 100 twips no line fits, yet each page still takes one line, so every line starts a
    // page; the negative height below gives the same.
    QTest::newRow("a page lower than a line still takes one")
        << 96 << 100 << Starts{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110};
    QTest::newRow("no height at all")
        << 96 << -500 << Starts{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110};
    // 20000 twips are almost 14 inches, room for all twelve lines on a single page.
    QTest::newRow("everything on one page") << 96 << 20000 << Starts{0};
}

void TestPagination::pageStartsAtWholeLines()
{
    QFETCH(int, dpi);
    QFETCH(int, heightTwips);
    QFETCH(Starts, expected);
    const auto doc = inchLines(12);
    Paginator paginator(*doc);
    // Twelve lines of eight characters with eleven two-position breaks between them: 12 × 8 + 11 ×
    // 2 = 118.
    QCOMPARE(paginator.textLength(), 118);
    const QImage target = surface(dpi);
    FormatRangeRecord fr;
    fr.hdcTarget = &target;
    fr.rc = area(heightTwips);
    // An unstopped count gives a filled optional whose first start is 0.
    QCOMPARE(PageCtnProc(paginator, fr), std::optional<Starts>(expected));
}

void TestPagination::paragraphsAskingForANewPage_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("policy");
    QTest::addColumn<Starts>("expected");
    // Breaks count two positions here, so "Dvě" begins at 5 + 2 = 7 and "Tři" at 7 + 3 + 2 = 12.
    QTest::newRow("second paragraph on a new page")
        << 1 << int(QTextFormat::PageBreak_AlwaysBefore) << Starts{0, 7};
    QTest::newRow("new page after the first paragraph")
        << 0 << int(QTextFormat::PageBreak_AlwaysAfter) << Starts{0, 7};
    QTest::newRow("new page after the second paragraph")
        << 1 << int(QTextFormat::PageBreak_AlwaysAfter) << Starts{0, 12};
    // A break before the first paragraph adds no empty page in front of it.
    QTest::newRow("the first paragraph is on a new page already")
        << 0 << int(QTextFormat::PageBreak_AlwaysBefore) << Starts{0};
    // A break after the last paragraph adds no empty page at the end.
    QTest::newRow("nothing after the last paragraph")
        << 2 << int(QTextFormat::PageBreak_AlwaysAfter) << Starts{0};
}

void TestPagination::paragraphsAskingForANewPage()
{
    QFETCH(int, block);
    QFETCH(int, policy);
    QFETCH(Starts, expected);
    QTextDocument doc(QStringLiteral("Jedna\nDvě\nTři"));
    QTextCursor c(doc.findBlockByNumber(block));
    QTextBlockFormat f;
    f.setPageBreakPolicy(QTextFormat::PageBreakFlags(policy));
    c.mergeBlockFormat(f);
    Paginator paginator(doc);
    const QImage target = surface(96);
    FormatRangeRecord fr;
    fr.hdcTarget = &target;
    // Five inches hold all three lines, so only the page break policies split pages.
    fr.rc = area(7200);
    QCOMPARE(PageCtnProc(paginator, fr), std::optional<Starts>(expected));
}

void TestPagination::pageFromAnyPosition()
{
    auto doc = inchLines(12);
    Paginator paginator(*doc);
    // The copy is what is paginated: editing the document now changes nothing.
    QTextCursor(doc.get()).insertText(QStringLiteral("Nový začátek\n"));
    const QImage target = surface(96);
    FormatRangeRecord fr;
    fr.hdcTarget = &target;
    fr.rc = area(7200);
    fr.cpMin = 13; // inside "Řádek 02": the page begins with that line
    QCOMPARE(paginator.FormatRange(fr), 60);
    fr.cpMin = 18; // the CR LF after "Řádek 02" belongs to its line
    QCOMPARE(paginator.FormatRange(fr), 60);
    // Position 110 is the start of the last line, so the page runs to the end of the text, 118.
    fr.cpMin = 110;
    QCOMPARE(paginator.FormatRange(fr), 118);
    fr.cpMin = 118;
    QCOMPARE(paginator.FormatRange(fr), 118);
    // A start past the end returns the text length, 118, as the start at the end does.
    fr.cpMin = 5000;
    QCOMPARE(paginator.FormatRange(fr), 118);
}

void TestPagination::emptyDocumentIsOnePage()
{
    QTextDocument doc;
    Paginator paginator(doc);
    const QImage target = surface(96);
    FormatRangeRecord fr;
    fr.hdcTarget = &target;
    fr.rc = area(7200);
    // An empty document returns 0 from FormatRange and still counts as one page starting at 0.
    QCOMPARE(paginator.FormatRange(fr), 0);
    QCOMPARE(PageCtnProc(paginator, fr), std::optional<Starts>(Starts{0}));
}

void TestPagination::drawsOnlyTheLinesOfThePage_data()
{
    QTest::addColumn<int>("targetDpi");
    QTest::addColumn<int>("heightTwips");
    QTest::addColumn<int>("cpMin");
    QTest::addColumn<int>("lines");
    QTest::newRow("first page") << 96 << 7200 << 0 << 5;
    QTest::newRow("last page") << 96 << 7200 << 100 << 2;
    // Laying out for a 1200 dpi target while drawing on the 96 dpi page still gives the same five
    // lines.
    QTest::newRow("laid out for a printer") << 1200 << 7200 << 0 << 5;
    // The sixth line begins a few pixels above the bottom of the area, but it goes on the
    // next page and none of it is drawn here.
    QTest::newRow("a line that does not fit is not drawn") << 96 << 7320 << 0 << 5;
}

void TestPagination::drawsOnlyTheLinesOfThePage()
{
    QFETCH(int, targetDpi);
    QFETCH(int, heightTwips);
    QFETCH(int, cpMin);
    QFETCH(int, lines);
    const auto doc = inchLines(12);
    Paginator paginator(*doc);
    QImage page = surface(96, {816, 1056});
    const QImage target = surface(targetDpi);
    QPainter painter(&page);
    FormatRangeRecord fr;
    fr.hdc = &painter;
    // At 96 dpi the page itself is the measuring target; otherwise layout uses a separate image of
    // the other dpi.
    fr.hdcTarget = targetDpi == 96 ? static_cast<const QPaintDevice *>(&page) : &target;
    fr.rc = area(heightTwips);
    fr.cpMin = cpMin;
    paginator.FormatRange(fr);
    // The painter is ended before the pixels are read, so all its drawing is on the image.
    painter.end();
    // One run of ink is expected for each line drawn.
    QCOMPARE(PageFixtures::inkRuns(page), lines);
    // Twips / 15 are the pixels of the text area on this 96 dpi page.
    const QRect textArea(96, 96, 576, heightTwips / 15);
    QVERIFY2(textArea.contains(PageFixtures::inkBounds(page)), "ink outside the text area");
}

void TestPagination::stepStopsCounting()
{
    const auto doc = inchLines(12);
    Paginator paginator(*doc);
    const QImage target = surface(96);
    FormatRangeRecord fr;
    fr.hdcTarget = &target;
    // A one-inch area holds one line per page, so pages start every 10 positions.
    fr.rc = area(1440);
    QList<int> seen;
    // The callback is told each new page start and stops the count by returning false on its third
    // call.
    const auto stopAtThird = [&](int position) {
        seen.append(position);
        return seen.size() < 3;
    };
    // A stopped count gives no partial list, only an empty optional.
    QCOMPARE(PageCtnProc(paginator, fr, stopAtThird), std::nullopt);
    // Position 0, where the first page starts, is not passed to the callback.
    QCOMPARE(seen, (QList<int>{10, 20, 30}));
}

void TestPagination::printsThePagesAsked_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("expected");
    const QStringList all = PageFixtures::fivePages();
    // 0 and 0 ask for every page.
    QTest::newRow("everything") << 0 << 0 << all;
    // Page numbers count from 1, so pages 2 to 3 are entries 1 and 2 of the list.
    QTest::newRow("pages 2 to 3") << 2 << 3 << all.mid(1, 2);
    QTest::newRow("from page 1 to page 1") << 1 << 1 << all.mid(0, 1);
    // A last page of 0 means up to the end.
    QTest::newRow("from the last page on") << 5 << 0 << all.mid(4);
    // A last page past the end prints through the final page, here pages 4 and 5.
    QTest::newRow("last page beyond the end") << 4 << 9 << all.mid(3);
    // A first page past the fifth prints nothing.
    QTest::newRow("first page beyond the end") << 6 << 0 << QStringList();
}

void TestPagination::printsThePagesAsked()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, expected);
    QTextDocument doc(PageFixtures::fivePages().join(u'\n'));
    // Each paragraph gets its own page, so each fixture string is exactly one PDF page.
    PageFixtures::newPageForEachParagraph(doc);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    PrintOutcome outcome;
    {
        // The paginator and the writer live only in this block and are gone before the file is
        // checked.
        Paginator paginator(doc);
        QPdfWriter pdf(file);
        const QSize page = pageTwips(pdf);
        // A default PageSetup gives the margins; the area is computed from the writer's own page
        // size in twips.
        outcome = printPages(paginator, pdf, ::textArea(page.width(), page.height(), PageSetup{}),
                             first, last);
    }
    QCOMPARE(outcome.pagesPrinted, int(expected.size()));
    QVERIFY(!outcome.cancelled && !outcome.failed);
    // Nothing to print starts nothing: no file at all.
    QCOMPARE(QFileInfo::exists(file), !expected.isEmpty());
    QCOMPARE(PdfText::pages(file), expected);
}

void TestPagination::stepStopsPrinting()
{
    QTextDocument doc(PageFixtures::fivePages().join(u'\n'));
    PageFixtures::newPageForEachParagraph(doc);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    PrintOutcome outcome;
    QList<int> seen;
    {
        Paginator paginator(doc);
        QPdfWriter pdf(file);
        const QSize page = pageTwips(pdf);
        // Printing starts at page 2 and runs to the end; the callback returns false on its third
        // call.
        outcome = printPages(paginator, pdf, ::textArea(page.width(), page.height(), PageSetup{}),
                             2, 0, [&](int position) {
                                 seen.append(position);
                                 return seen.size() < 3;
                             });
    }
    // One step after skipping page 1, then one after each page printed.
    QCOMPARE(seen, (QList<int>{32, 61, 78}));
    // The stop is reported as cancelled after pages 2 and 3 were printed, and both are in the
    // file.
    QVERIFY(outcome.cancelled);
    QCOMPARE(outcome.pagesPrinted, 2);
    QCOMPARE(PdfText::pages(file), PageFixtures::fivePages().mid(1, 2));
}

QTEST_MAIN(TestPagination)
#include "tst_pagination.moc"
