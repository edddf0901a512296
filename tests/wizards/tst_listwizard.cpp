// The list wizard: the lists it builds and the dialog used once from end to end.

#include "document/richtextbox.h"
#include "support/editorwindow.h"
#include "support/modaldialog.h"
#include "support/scripteddialogs.h"
#include "wizards/frmbullets.h"
#include "wizards/listbuilder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// One data-driven test of the list markup, plus two runs of the dialog through withModal, which
// scripts it while it is shown modally.
class TestListWizard : public QObject
{
    Q_OBJECT

private slots:
    void list_data();
    void list();
    void dialogAddsItemsAndAppliesOneUndoStep();
    void closeWritesNothing();
};

void TestListWizard::list_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no items") << 1 << QStringList{} << "<UL TYPE=\"disc\">\r\n</UL>\r\n";
    QTest::newRow("a, b numbered") << 5 << QStringList{"a", "b"}
                                   << "<OL TYPE=\"1\">\r\n   <LI>a</LI>\r\n   <LI>b</LI>\r\n"
                                      "</OL>\r\n";
    // An empty item still gives an LI pair.
    QTest::newRow("an empty item")
        << 0 << QStringList{""} << "<UL TYPE=\"circle\">\r\n   <LI></LI>\r\n</UL>\r\n";
    QTest::newRow("square") << 2 << QStringList{} << "<UL TYPE=\"square\">\r\n</UL>\r\n";
    QTest::newRow("A") << 3 << QStringList{} << "<OL TYPE=\"A\">\r\n</OL>\r\n";
    QTest::newRow("a") << 4 << QStringList{} << "<OL TYPE=\"a\">\r\n</OL>\r\n";
    QTest::newRow("I") << 6 << QStringList{} << "<OL TYPE=\"I\">\r\n</OL>\r\n";
    QTest::newRow("i") << 7 << QStringList{} << "<OL TYPE=\"i\">\r\n</OL>\r\n";
}

void TestListWizard::list()
{
    QFETCH(int, type);
    QFETCH(QStringList, items);
    QString lines;
    // Each item becomes one indented LI line, and the lines are joined before list() wraps them.
    for (const QString &item : items)
        lines += ListBuilder::item(item);
    QTEST(ListBuilder::list(type, lines), "expected");
}

// The selection 3+3 covers "old". The script switches to the numbered type, adds two items and
// applies with Enter.
void TestListWizard::dialogAddsItemsAndAppliesOneUndoStep()
{
    ScriptedServices services;
    EditorWindow f(QStringLiteral("<P>old</P>"));
    f.doc->select(3, 3);

    QVERIFY(withModal<frmBullets>([&] { ShowListWizard(&f.window, f.doc); },
                                  [](frmBullets *w) {
                                      QCOMPARE(w->windowTitle(), " HTML seznam ...");
                                      // optType[1] is the default choice and gives the disc
                                      // bullet.
                                      QVERIFY(w->optType[1]->isChecked());
                                      w->optType[5]->click();
                                      w->txtBullet->setText(QStringLiteral("a"));
                                      w->cmdLi->click();
                                      // Adding an item empties the item line, ready for the next
                                      // one.
                                      QCOMPARE(w->txtBullet->text(), "");
                                      w->txtBullet->setText(QStringLiteral("b"));
                                      w->cmdLi->click();
                                      // Enter in the item line applies the whole list.
                                      QTest::keyClick(w->txtBullet, Qt::Key_Return);
                                      QVERIFY(!w->isVisible());
                                  }));
    // The selected text is replaced, not kept.
    const QString list = "<OL TYPE=\"1\">\r\n   <LI>a</LI>\r\n   <LI>b</LI>\r\n</OL>\r\n";
    QCOMPARE(f.doc->Text(), "<P>" + list + "</P>");
    // The caret ends right after the inserted list, which starts where "old" began, at offset 3.
    QCOMPARE(f.doc->SelStart(), 3 + list.size());
    // After one apply, the history is expected to hold two entries.
    QCOMPARE(f.history.UndoList().size(), 2);
}

// Opens the wizard twice, closing it first with the Close button and then with Escape. Neither way
// may change the document.
void TestListWizard::closeWritesNothing()
{
    ScriptedServices services;
    EditorWindow f(QStringLiteral("text"));
    for (bool byKey : {false, true}) {
        QVERIFY(withModal<frmBullets>([&] { ShowListWizard(&f.window, f.doc); },
                                      [byKey](frmBullets *w) {
                                          // Each opening starts with an empty item box.
                                          QCOMPARE(w->rtbLi->Text(), "");
                                          // Add is clicked before closing, so the dialog holds
                                          // something it could have written.
                                          w->cmdLi->click();
                                          if (byKey)
                                              QTest::keyClick(w, Qt::Key_Escape);
                                          else
                                              w->cmdClose->click();
                                          QVERIFY(!w->isVisible());
                                      }));
    }
    QCOMPARE(f.doc->Text(), "text");
}

QTEST_MAIN(TestListWizard)
#include "tst_listwizard.moc"
