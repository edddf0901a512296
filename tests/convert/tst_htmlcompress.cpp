/*
 * Table tests for HtmlCompress. CompressHtml drops CR LF pairs, keeping one blank when a semicolon
 * comes directly before the pair, turns tabs into blanks and collapses runs of blanks, while a
 * lone CR or LF stays as it is. DecompressHtml inserts CR LF after every > and every semicolon.
 * One decompress row feeds CompressHtml output back in, so the two are checked together.
 */
#include "convert/htmlcompress.h"

#include <QTest>

class TestHtmlCompress : public QObject
{
    Q_OBJECT

private slots:
    void compress_data();
    void compress();
    void decompress_data();
    void decompress();
};

void TestHtmlCompress::compress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("compressed");
    QTest::newRow("semicolon at a line end keeps a blank") << "a;\r\nb"
                                                           << "a; b";
    QTest::newRow("line break goes") << "a\r\nb"
                                     << "ab";
    QTest::newRow("lone CR and LF stay") << "a\rb\nc"
                                         << "a\rb\nc";
    QTest::newRow("tab between words") << "a\tb"
                                       << "a b";
    QTest::newRow("tab next to a blank") << "a\t b"
                                         << "a b";
    QTest::newRow("2 blanks") << "a  b"
                              << "a b";
    QTest::newRow("5 blanks") << "a     b"
                              << "a b";
    // These two rows pin a boundary: ten blanks collapse to one, eleven leave two.
    QTest::newRow("10 blanks") << "a" + QString(10, u' ') + "b" << "a b";
    QTest::newRow("11 blanks leave two") << "a" + QString(11, u' ') + "b" << "a  b";
    // Trace: "<ul>\r\n    <li>" loses the break and the four blanks become one; after "a;</li>"
    // the break just goes, since the semicolon is not directly before it; the tab becomes a blank;
    // the final break vanishes.
    QTest::newRow("indented source") << "<ul>\r\n    <li>a;</li>\r\n\t<li>b</li>\r\n</ul>\r\n"
                                     << "<ul> <li>a;</li> <li>b</li></ul>";
}

void TestHtmlCompress::compress()
{
    QFETCH(QString, text);
    QFETCH(QString, compressed);
    QCOMPARE(HtmlCompress::CompressHtml(text), compressed);
}

void TestHtmlCompress::decompress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decompressed");
    QTest::newRow("after every tag end") << "<b>x</b>"
                                         << "<b>\r\nx</b>\r\n";
    QTest::newRow("after every semicolon") << "a&nbsp;b;c"
                                           << "a&nbsp;\r\nb;\r\nc";
    // Compression gives "<p>a; b</p>", then a break is added after "<p>", after the semicolon and
    // after "</p>", and the kept blank starts the third line.
    QTest::newRow("compressed text with a semicolon at a line end")
        << HtmlCompress::CompressHtml("<p>a;\r\nb</p>") << "<p>\r\na;\r\n b</p>\r\n";
    QTest::newRow("nothing to break") << "abc"
                                      << "abc";
}

void TestHtmlCompress::decompress()
{
    QFETCH(QString, text);
    QFETCH(QString, decompressed);
    QCOMPARE(HtmlCompress::DecompressHtml(text), decompressed);
}

QTEST_GUILESS_MAIN(TestHtmlCompress)
#include "tst_htmlcompress.moc"
