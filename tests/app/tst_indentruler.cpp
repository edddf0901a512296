#include "app/indentruler.h"

#include <QTest>

using Marker = IndentRuler::Marker;

/// The ruler's arithmetic: where the markers stand for the selection's indents, and which
/// indents a drag sets. The window test drags the real ruler.
class TestIndentRuler : public QObject
{
    Q_OBJECT

private slots:
    void markersFollowTheSelection();
    void drags_data();
    void drags();
};

void TestIndentRuler::markersFollowTheSelection()
{
    IndentRuler r;
    r.setInnerWidth(9000);
    r.showSelection(500, 250, 300);
    QCOMPARE(r.left(Marker::FirstLine), 500);
    QCOMPARE(r.left(Marker::Following), 750);
    QCOMPARE(r.left(Marker::Right), 8600);
    // A value mixed over the selection leaves its marker where it is.
    r.showSelection(std::nullopt, 100, std::nullopt);
    QCOMPARE(r.left(Marker::FirstLine), 500);
    QCOMPARE(r.left(Marker::Following), 750);
    QCOMPARE(r.left(Marker::Right), 8600);
    // A wider text moves the right marker along with the right edge.
    r.setInnerWidth(12000);
    QCOMPARE(r.left(Marker::Right), 11600);
    // Without a drag, a release sets nothing.
    const IndentRuler::Indents none = r.release(100);
    QVERIFY(!none.indent && !none.hanging && !none.right);
}

void TestIndentRuler::drags_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<QList<int>>("moves"); // pointer positions on the ruler, twips
    QTest::addColumn<int>("release");
    QTest::addColumn<int>("indent");  // -1: not set
    QTest::addColumn<int>("hanging"); // -1: not set
    QTest::addColumn<int>("right");   // -1: not set
    // Markers at 500 (first line), 750 (following), 8600 (right) of 9000; grabbed 60 twips
    // right of the marker's position.
    QTest::newRow("first line, moved and released in place")
        << int(Marker::FirstLine) << QList<int>{700, 860} << 860 << 800 << -50 << -1;
    QTest::newRow("first line, released away from the last move: the marker follows")
        << int(Marker::FirstLine) << QList<int>{700} << 1060 << 1000 << -250 << -1;
    QTest::newRow("following lines, released without a move")
        << int(Marker::Following) << QList<int>{} << 1210 << -1 << 650 << -1;
    QTest::newRow("right, to the left")
        << int(Marker::Right) << QList<int>{8060} << 8060 << -1 << -1 << 900;
    QTest::newRow("right, beyond the ruler")
        << int(Marker::Right) << QList<int>{9560} << 9560 << -1 << -1 << -600;
}

void TestIndentRuler::drags()
{
    QFETCH(int, marker);
    QFETCH(QList<int>, moves);
    QFETCH(int, release);
    QFETCH(int, indent);
    QFETCH(int, hanging);
    QFETCH(int, right);
    IndentRuler r;
    r.setInnerWidth(9000);
    r.showSelection(500, 250, 300);
    const auto m = Marker(marker);
    r.press(m, r.left(m) + 60);
    QVERIFY(r.dragging());
    for (int x : moves)
        r.move(x);
    // The selection update does not pull the marker back while it is dragged.
    r.showSelection(500, 250, 300);
    const IndentRuler::Indents set = r.release(release);
    QVERIFY(!r.dragging());
    QCOMPARE(set.indent.value_or(-1), indent);
    QCOMPARE(set.hanging.value_or(-1), hanging);
    QCOMPARE(set.right.value_or(-1), right);
    QCOMPARE(r.left(m), release - 60);
}

QTEST_MAIN(TestIndentRuler)
#include "tst_indentruler.moc"
