/*
 * Tests CaseChange::convert on a small document built by fill: runs in plain, bold and italic, an
 * image, and a second paragraph. Each row selects the range from..to and converts it to upper or
 * lower case under a locale. It then compares a TextDump of the whole document and the end
 * position that convert returns. That end grows when one letter becomes two.
 */
#include "document/casechange.h"
#include "support/textdump.h"

#include <QImage>
#include <QLocale>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

/// Upper and lower case over a formatted text: each character keeps its own format, and the
/// locale's rules decide the letters.
class TestCaseChange : public QObject
{
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
};

namespace {

// "Straße" with "aß" bold, a picture, then a second paragraph "ißt" in italic.
void fill(QTextDocument &doc)
{
    // Positions: Str is 0-2, aß 3-4, "e " 5-6, the image 7, the paragraph break 8, ißt 9-11, and
    // the end 12.
    QTextCursor c(&doc);
    QTextCharFormat plain, bold, italic;
    bold.setFontWeight(QFont::Bold);
    italic.setFontItalic(true);
    c.insertText("Str", plain);
    c.insertText("aß", bold);
    c.insertText("e ", plain);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    doc.addResource(QTextDocument::ImageResource, QUrl("pic"), image);
    QTextImageFormat picture;
    picture.setName("pic");
    picture.setWidth(4);
    picture.setHeight(4);
    c.insertImage(picture);
    c.insertBlock();
    c.insertText("ißt", italic);
}

} // namespace

void TestCaseChange::convert_data()
{
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("dump");
    QTest::addColumn<int>("end");
    // Each ß becomes SS and adds one character, so the end of the range 0..12 moves to 14.
    QTest::newRow("upper everything: ß grows to SS in its own format")
        << true << "de_DE" << 0 << 12 << "{?/0}STR{?/0 b}ASS{?/0}E <img 4x4 image>\n{?/0 i}ISST"
        << 14;
    // The range 1..4 covers t, r and a but not the ß at 4, so the end stays 4.
    QTest::newRow("upper inside a run")
        << true << "de_DE" << 1 << 4 << "{?/0}STR{?/0 b}Aß{?/0}e <img 4x4 image>\n{?/0 i}ißt" << 4;
    // In tr_TR, i becomes İ and ß still doubles, so the range 9..12 ends at 13.
    QTest::newRow("Turkish capital of i has a dot")
        << true << "tr_TR" << 9 << 12 << "{?/0}Str{?/0 b}aß{?/0}e <img 4x4 image>\n{?/0 i}İSST"
        << 13;
    // In lower case only the S changes, so the length and the end of 12 stay the same.
    QTest::newRow("lower") << false << "cs_CZ" << 0 << 12
                           << "{?/0}str{?/0 b}aß{?/0}e <img 4x4 image>\n{?/0 i}ißt" << 12;
}

void TestCaseChange::convert()
{
    QFETCH(bool, upper);
    QFETCH(QString, locale);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, dump);
    QFETCH(int, end);
    QTextDocument doc;
    fill(doc);
    QTextCursor range(&doc);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    const int newEnd = CaseChange::convert(
        range, upper ? CaseChange::Case::Upper : CaseChange::Case::Lower, QLocale(locale));
    QCOMPARE(TextDump::dump(&doc), dump);
    QCOMPARE(newEnd, end);
}

QTEST_MAIN(TestCaseChange)
#include "tst_casechange.moc"
