/*
 * Checks `TextCodec::isValidUtf8` against a table of byte strings and their expected verdicts. The
 * table covers valid text of one to four bytes per character. It also covers overlong forms,
 * surrogates, values above U+10FFFF, bad lead bytes, stray or cut continuation bytes, and text in
 * another encoding. The generated rows place the first non-ASCII byte at each offset of the
 * eight-byte ASCII skip.
 */
#include "platform/textcodec.h"

#include <QTest>

class TestTextCodec : public QObject
{
    Q_OBJECT

private slots:
    void utf8IsTold_data();
    void utf8IsTold();
};

void TestTextCodec::utf8IsTold_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");

    // An empty array counts as valid.
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("ASCII") << QByteArray("<p>plain text</p>\r\n") << true;
    QTest::newRow("Czech") << QByteArray("Příliš žluťoučký kůň úpěl ďábelské ódy") << true;
    QTest::newRow("three bytes (euro)") << QByteArray("cena 5 \xE2\x82\xAC") << true;
    QTest::newRow("four bytes (emoji)") << QByteArray("a\xF0\x9F\x98\x80") << true;
    // The largest four-byte form that is still allowed; the row at 505 is one past it.
    QTest::newRow("highest character") << QByteArray("\xF4\x8F\xBF\xBF") << true;
    // `C0` and `C1` can only start overlong two-byte forms, so any byte after them fails.
    QTest::newRow("two-byte overlong C0") << QByteArray("ab\xC0\x80") << false;
    QTest::newRow("two-byte overlong C1") << QByteArray("ab\xC1\xBF") << false;
    QTest::newRow("three-byte overlong") << QByteArray("\xE0\x80\x80") << false;
    QTest::newRow("four-byte overlong") << QByteArray("\xF0\x80\x80\x80") << false;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("F5 lead") << QByteArray("\xF5\x80\x80\x80") << false;
    QTest::newRow("lone continuation") << QByteArray("a\x80z") << false;
    QTest::newRow("lead cut at the end") << QByteArray("abc\xC5") << false;
    QTest::newRow("lead before ASCII") << QByteArray("\xC5z") << false;
    QTest::newRow("three bytes cut") << QByteArray("\xE2\x82") << false;
    // Bytes of a single-byte code page form no valid UTF-8 sequences.
    QTest::newRow("windows-1250") << QByteArray("P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd") << false;
    // ASCII is skipped eight bytes at a time: the first other byte is found at every place in
    // such a step, and after the last whole step.
    for (int k = 0; k <= 17; ++k) {
        // With `k` from 0 to 17, the first non-ASCII byte falls at every offset of the first and
        // second eight-byte steps and just past two whole steps. The nine trailing `z` bytes leave
        // a whole step after it.
        const QByteArray before(k, 'a');
        QTest::addRow("č after %d ASCII", k) << before + "č" + QByteArray(9, 'z') << true;
        QTest::addRow("bad byte after %d ASCII", k)
            << before + "\xC5z" + QByteArray(9, 'z') << false;
    }
}

void TestTextCodec::utf8IsTold()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(TextCodec::isValidUtf8(bytes), valid);
}

// No window or widget is used, so a core application is enough.
QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
