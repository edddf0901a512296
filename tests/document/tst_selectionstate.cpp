/*
 * Checks that Selection::read turns an editor's selection into the figures and three-state formats
 * the window shows. Each test builds its own RichTextBox, sets text and formats with select and
 * the setSel calls, selects the case under test, and only then reads. An optional that holds no
 * value means the selection mixes formats. The last test passes false as the second argument and
 * checks that the position figures are then left unread.
 */
#include "document/richtextbox.h"
#include "document/selectionstate.h"

#include <QTest>

/// The state the main window shows of a selection, read from a real editor.
class TestSelectionState : public QObject
{
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void figures_data();
    void figures();
    void figuresWaitWhileUndoMoves();
};

// Without these declarations the QTest columns and QFETCH could not hold the std::optional values.
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<RichTextBox::Alignment>)

void TestSelectionState::formats_data()
{
    // "one" is bold and centred, "two" plain and right-aligned; the selection is [start, +len).
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<std::optional<bool>>("bold");
    QTest::addColumn<std::optional<RichTextBox::Alignment>>("alignment");
    using A = std::optional<RichTextBox::Alignment>;
    QTest::newRow("caret in the bold line")
        << 1 << 0 << std::optional<bool>(true) << A(RichTextBox::AlignCenter);
    QTest::newRow("plain line") << 5 << 2 << std::optional<bool>(false)
                                << A(RichTextBox::AlignRight);
    // Offsets 0 to 8 cover both lines, which differ in bold and in alignment, so both expected
    // optionals are empty.
    QTest::newRow("both lines: mixed") << 0 << 8 << std::optional<bool>() << A();
}

void TestSelectionState::formats()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(std::optional<bool>, bold);
    QFETCH(std::optional<RichTextBox::Alignment>, alignment);
    RichTextBox box;
    // "one" sits at offsets 0 to 2, the CR LF at 3 and 4, and "two" at 5 to 7, so select(5, 3)
    // below covers exactly the second line.
    box.setText("one\r\ntwo");
    box.select(0, 3);
    box.setSelBold(true);
    box.setSelAlignment(RichTextBox::AlignCenter);
    box.select(5, 3);
    box.setSelAlignment(RichTextBox::AlignRight);
    box.select(start, length);
    const SelectionState s = Selection::read(box);
    QCOMPARE(s.bold, bold);
    QCOMPARE(s.alignment, alignment);
    // Italic is never set on either line, so every row expects a definite false rather than an
    // empty optional.
    QCOMPARE(s.italic, std::optional<bool>(false));
}

void TestSelectionState::figures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("expected"); // line, column, lines, selection length
    // Line and column count from 1, and even empty text counts as one line.
    QTest::newRow("empty") << "" << 0 << 0 << QList<int>{1, 1, 1, 0};
    QTest::newRow("end of the first line") << "ab\r\ncd" << 2 << 0 << QList<int>{1, 3, 2, 0};
    QTest::newRow("start of the second line") << "ab\r\ncd" << 4 << 0 << QList<int>{2, 1, 2, 0};
    QTest::newRow("selection over the break") << "ab\r\ncd" << 1 << 4 << QList<int>{1, 2, 2, 4};
    // A break at the very end still opens an empty second line.
    QTest::newRow("after the last break") << "ab\r\n" << 4 << 0 << QList<int>{2, 1, 2, 0};
}

void TestSelectionState::figures()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QList<int>, expected);
    RichTextBox box;
    box.setText(text);
    box.select(start, length);
    const SelectionState s = Selection::read(box);
    QVERIFY(s.withFigures);
    QCOMPARE((QList<int>{s.line, s.column, s.lines, s.selectionLength}), expected);
    // The text length includes both characters of each CR LF.
    QCOMPARE(s.textLength, text.size());
}

void TestSelectionState::figuresWaitWhileUndoMoves()
{
    RichTextBox box;
    box.setText("ab\r\ncd\r\nef");
    box.select(8, 0);
    // Offset 8 is the start of "ef" on the third line, but with false passed withFigures stays off
    // and line keeps its default of 1.
    const SelectionState s = Selection::read(box, false);
    QVERIFY(!s.withFigures);
    QCOMPARE(s.line, 1); // not read
}

QTEST_MAIN(TestSelectionState)
#include "tst_selectionstate.moc"
