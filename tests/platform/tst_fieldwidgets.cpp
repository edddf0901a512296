// The editable drop-down of the dialogs' fields: choosing an entry from its list is a pick,
// ending the typing of a text that equals an entry (Tab, a click elsewhere, Enter) is none.

#include "platform/fieldwidgets.h"
#include "support/comboentry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

class TestFieldWidgets : public QObject
{
    Q_OBJECT

private slots:
    void helperTellsPicksFromTheEndOfTyping_data();
    void helperTellsPicksFromTheEndOfTyping();
};

void TestFieldWidgets::helperTellsPicksFromTheEndOfTyping_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QList<int>>("picks");
    QTest::newRow("typed, Tab") << "Tab" << QList<int>();
    QTest::newRow("typed, focus elsewhere") << "elsewhere" << QList<int>();
    QTest::newRow("typed, Enter") << "Enter" << QList<int>();
    QTest::newRow("keyboard in the open list") << "keyboard" << QList<int>{2};
    QTest::newRow("mouse in the open list") << "mouse" << QList<int>{2};
    QTest::newRow("arrow key on the closed box") << "Up" << QList<int>{2};
}

void TestFieldWidgets::helperTellsPicksFromTheEndOfTyping()
{
    QFETCH(QString, how);
    QWidget window;
    QComboBox *box = FieldWidgets::editableComboBox("box", {"", "a", "bb", "ccc"}, {}, &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(new QLineEdit(&window));
    QList<int> picks;
    FieldWidgets::onPick(box, &window, [&](int index) { picks << index; });
    QVERIFY(activate(&window));

    if (how == u"keyboard" || how == u"mouse") {
        QVERIFY(pickInOpenList(box, "bb", how));
    } else if (how == u"Up") {
        box->setCurrentIndex(3);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Up);
    } else {
        typeAndLeave(box, "bb", how);
        // The box itself took the typed text as its current entry.
        QCOMPARE(box->currentIndex(), 2);
    }
    QCOMPARE(box->currentText(), "bb");
    QTEST(picks, "picks");
}

QTEST_MAIN(TestFieldWidgets)
#include "tst_fieldwidgets.moc"
