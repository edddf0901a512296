/*
 * Checks that ColorToHtml turns an int holding red in its low byte, then green, then blue into an
 * upper-case #RRGGBB code, both directly and through ColorCode::fromValue, and that colorValue
 * gives back only the low 24 bits.
 */
#include "authoring/colorcode.h"

#include <QTest>

class TestColorCode : public QObject
{
    Q_OBJECT

private slots:
    void colorToHtml_data();
    void colorToHtml();
};

void TestColorCode::colorToHtml_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("code");
    QTest::newRow("black") << 0 << "#000000";
    QTest::newRow("red is the low byte") << 255 << "#FF0000";
    QTest::newRow("red 0, green 128, blue 255") << (128 * 256 + 255 * 65536) << "#0080FF";
    QTest::newRow("single digits get a leading zero") << (1 + 2 * 256 + 3 * 65536) << "#010203";
    QTest::newRow("white") << 0xFFFFFF << "#FFFFFF";
    // In 0x7F0000AB the 0x7F lies above blue and is dropped, leaving red 0xAB, so the code is
    // #AB0000.
    QTest::newRow("bits above blue are ignored") << 0x7F0000AB << "#AB0000";
}

void TestColorCode::colorToHtml()
{
    QFETCH(int, value);
    QFETCH(QString, code);
    QCOMPARE(ColorToHtml(value), code);
    const QColor color = ColorCode::fromValue(value);
    QCOMPARE(ColorToHtml(color), code);
    QCOMPARE(ColorCode::colorValue(color), value & 0xFFFFFF);
}

QTEST_GUILESS_MAIN(TestColorCode)
#include "tst_colorcode.moc"
