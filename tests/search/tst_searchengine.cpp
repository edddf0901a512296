/*
 * Tests SearchEngine's findDown, findUp and findAll on QTextDocuments holding text as the editor
 * shows it. The data rows fix the direction rules, case handling and how CR LF paragraph breaks
 * and their halves match. find compares a returned position, or -1; findAll compares ranges
 * formatted "start+length" and joined by commas.
 */
#include "search/searchengine.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A document holding `text` as the editor shows it: CR LF between paragraphs, a vertical tab
// for a soft line break.
void fill(QTextDocument &doc, QString text)
{
    // U+2028 is the character QTextDocument uses for a line break inside a paragraph.
    text.replace(u'\v', QChar(0x2028));
    QTextCursor(&doc).insertText(text);
}

QString format(const QList<TextRange> &ranges)
{
    // Example: ranges {0,3} and {4,3} give "0+3,4+3"; no ranges give an empty string.
    QStringList parts;
    for (const TextRange &r : ranges)
        parts << QStringLiteral("%1+%2").arg(r.start).arg(r.length);
    return parts.join(u',');
}

} // namespace

class TestSearchEngine : public QObject
{
    Q_OBJECT

private slots:
    void find_data();
    void find();
    void findAll_data();
    void findAll();
};

void TestSearchEngine::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("hit");

    const QString abc = QStringLiteral("abc abc");
    // Down searches include the start position and never wrap. In "abc abc", start 1 finds 4 and
    // start 5 finds nothing.
    QTest::newRow("down from the start") << abc << "abc" << 0 << true << false << 0;
    QTest::newRow("down one past a hit finds the next") << abc << "abc" << 1 << true << false << 4;
    QTest::newRow("down past the last hit: no wrap") << abc << "abc" << 5 << true << false << -1;
    QTest::newRow("down overlapping") << "aaa" << "aa" << 1 << true << false << 1;
    QTest::newRow("down from beyond the end") << abc << "c" << 50 << true << false << -1;
    // Up searches take the nearest occurrence beginning at or before start - 2. In "abc abc",
    // start 6 finds 4, but start 5 skips 4 (it begins at start - 1) and finds 0. A hit may also
    // extend past the start: start 2 finds 0..3.
    QTest::newRow("up examines start - 2 first") << abc << "abc" << 6 << false << false << 4;
    QTest::newRow("up skips a hit at start - 1") << abc << "abc" << 5 << false << false << 0;
    QTest::newRow("up from 0") << abc << "abc" << 0 << false << false << -1;
    QTest::newRow("up from 1") << "aa" << "a" << 1 << false << false << -1;
    QTest::newRow("up from 2 reaches 0") << "aa" << "a" << 2 << false << false << 0;
    QTest::newRow("up from beyond the end") << abc << "c" << 50 << false << false << 6;
    QTest::newRow("up hit may reach past the start") << abc << "abc" << 2 << false << false << 0;
    QTest::newRow("ignore case") << "xabc" << "ABC" << 0 << true << false << 1;
    QTest::newRow("match case") << "xabc" << "ABC" << 0 << true << true << -1;
    QTest::newRow("Czech capitals ignoring case")
        << "Příliš žluťoučký kůň" << "ŽLUŤOUČKÝ KŮŇ" << 0 << true << false << 7;
    QTest::newRow("Czech capitals matching case")
        << "Příliš žluťoučký" << "PŘÍLIŠ" << 0 << true << true << -1;
    QTest::newRow("Czech up ignoring case") << "Řeka řeka" << "ŘEKA" << 9 << false << false << 5;
    // In "ab\r\ncd", CR is at 2, LF at 3 and c at 4, so the break takes two positions.
    QTest::newRow("after a line break") << "ab\r\ncd" << "cd" << 0 << true << false << 4;
    QTest::newRow("across a line break") << "ab\r\ncd" << "b\r\nc" << 0 << true << false << 1;
    QTest::newRow("line break alone") << "ab\r\ncd\r\nef" << "\r\n" << 3 << true << false << 6;
    QTest::newRow("the LF half") << "ab\r\ncd" << "\ncd" << 0 << true << false << 3;
    QTest::newRow("the CR half") << "ab\r\ncd" << "b\r" << 0 << true << false << 1;
    // Starting at 3, on the LF, an occurrence that begins with the CR at 2 is behind the start,
    // while one beginning with the LF is found.
    QTest::newRow("starting between CR and LF")
        << "ab\r\ncd" << "\r\nc" << 3 << true << false << -1;
    QTest::newRow("LF half from between CR and LF")
        << "ab\r\ncd" << "\ncd" << 3 << true << false << 3;
    // Every CR in the text is followed by LF, so a needle with CR followed by another character
    // finds nothing.
    QTest::newRow("a lone CR never occurs") << "ab\r\ncd" << "b\rc" << 0 << true << false << -1;
    QTest::newRow("up over line breaks") << "cd\r\ncd\r\ncd" << "cd" << 9 << false << false << 4;
    QTest::newRow("up to the LF half") << "ab\r\ncd" << "\nc" << 6 << false << false << 3;
    // From 4, the "\nc" at 3 begins at start - 1 and is skipped.
    QTest::newRow("up: LF half at start - 1 is skipped")
        << "ab\r\ncd" << "\nc" << 4 << false << false << -1;
    QTest::newRow("soft line break") << "ab\vcd" << "b\vc" << 0 << true << false << 1;
}

void TestSearchEngine::find()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(int, start);
    QFETCH(bool, down);
    QFETCH(bool, matchCase);
    QFETCH(int, hit);
    QTextDocument doc;
    fill(doc, text);
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QCOMPARE(down ? SearchEngine::findDown(doc, needle, start, cs)
                  : SearchEngine::findUp(doc, needle, start, cs),
             hit);
}

void TestSearchEngine::findAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("hits");

    QTest::newRow("each occurrence") << "abc abc" << "abc" << true << "0+3,4+3";
    // Matches do not overlap: "aaaaa" yields 0 and 2, and the single "a" left at 4 is too short.
    QTest::newRow("occurrences do not overlap") << "aaaaa" << "aa" << true << "0+2,2+2";
    QTest::newRow("matching case") << "ABC abc" << "abc" << true << "4+3";
    QTest::newRow("ignoring case") << "ABC abč" << "ABČ" << false << "4+3";
    QTest::newRow("none") << "abc" << "x" << true << "";
    QTest::newRow("line breaks") << "a\r\nb\r\nc" << "\r\n" << true << "1+2,4+2";
    QTest::newRow("positions after line breaks") << "a\r\n\r\nab" << "b" << true << "6+1";
    // Each "\n\r" takes the LF of one break and the CR of the next. The hits at 2 and 4 do not
    // overlap, so both count.
    QTest::newRow("LF and CR halves share no break")
        << "x\r\n\r\n\r\ny" << "\n\r" << true << "2+2,4+2";
    QTest::newRow("CR halves") << "a\r\na\r\n" << "a\r" << true << "0+2,3+2";
}

void TestSearchEngine::findAll()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(bool, matchCase);
    QFETCH(QString, hits);
    QTextDocument doc;
    fill(doc, text);
    QCOMPARE(format(SearchEngine::findAll(doc, needle,
                                          matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive)),
             hits);
}

QTEST_MAIN(TestSearchEngine)
#include "tst_searchengine.moc"
