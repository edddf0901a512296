/*
 * Drives document commands through the real main window and checks the active document's text,
 * selection and command enablement. Each slot builds its own MainWindowFixture and makes a
 * document with DocNew. It then fires one command by key, by menu item (found by name through
 * f.item) and by toolbar button (found through button), and expects the three to act alike. The
 * rewriting test is data driven: each row names a menu item, the text before it runs and the text
 * expected after. Each slot clears the modified flag at the end, because closing a modified
 * document asks a save question.
 */
#include "app/frmmdi.h"
#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "document/richtextbox.h"
#include "search/searchengine.h"
#include "support/mainwindow.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

/// Document menu commands through the real windows: undo and redo by key, menu and toolbar,
/// and the commands that rewrite the whole text.
class TestDocCommands : public QObject
{
    Q_OBJECT

private slots:
    void undoRedoByKeyMenuAndToolbar();
    void findNextFromMenuKeyAndToolbar();
    void rewritingCommands_data();
    void rewritingCommands();
};

void TestDocCommands::undoRedoByKeyMenuAndToolbar()
{
    MainWindowFixture f;
    frmMDI &w = f.w;
    // Keys and shortcuts go to the active window, so the main window is made active before keys
    // are sent.
    QApplication::setActiveWindow(&w);
    frmDoc *doc = DocNew(w);
    QWidget *view = doc->rtbText->view();
    QVERIFY(!f.item("mEundo")->isEnabled());
    QVERIFY(!button(w, "tlbMain", "undo")->isEnabled());
    QTest::keyClicks(view, "abc");
    QVERIFY(doc->isModified());
    QVERIFY(f.item("mEundo")->isEnabled());
    QVERIFY(button(w, "tlbMain", "undo")->isEnabled());

    // Each typed letter is its own undo step. Ctrl+Z removes only "c", then the menu and toolbar
    // undo take "b" and "a", and undo is disabled again.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(doc->rtbText->Text(), QString("ab"));
    QVERIFY(f.item("mEredo")->isEnabled());
    f.item("mEundo")->trigger();
    button(w, "tlbMain", "undo")->trigger();
    QCOMPARE(doc->rtbText->Text(), QString());
    QVERIFY(!f.item("mEundo")->isEnabled());
    // Redo by key, toolbar and menu replays the three steps in turn, bringing back "abc" and
    // leaving redo disabled.
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    button(w, "tlbMain", "redo")->trigger();
    f.item("mEredo")->trigger();
    QCOMPARE(doc->rtbText->Text(), QString("abc"));
    QVERIFY(!f.item("mEredo")->isEnabled());
    doc->setModified(false);
}

void TestDocCommands::findNextFromMenuKeyAndToolbar()
{
    MainWindowFixture f;
    frmMDI &w = f.w;
    QApplication::setActiveWindow(&w);
    frmDoc *doc = DocNew(w);
    doc->rtbText->setText("abc abc abc");
    doc->rtbText->setSelStart(0);
    // searchState is shared state returned by reference, so it is reset before use and again at
    // the end, so that no other test sees this search.
    SearchState &state = searchState();
    state = SearchState{};
    state.SearchText = "abc";
    // With NewSearch set, the first find next from position 0 selects the match at 0. F3 then
    // moves to 4 and the toolbar to 8 in "abc abc abc", each with length 3.
    state.NewSearch = true;
    f.item("mEsearchnext")->trigger();
    QCOMPARE(doc->rtbText->SelStart(), 0);
    QTest::keyClick(doc->rtbText->view(), Qt::Key_F3);
    QCOMPARE(doc->rtbText->SelStart(), 4);
    button(w, "tlbMain", "searchnext")->trigger();
    QCOMPARE(doc->rtbText->SelStart(), 8);
    QCOMPARE(doc->rtbText->SelLength(), 3);
    state = SearchState{};
    doc->setModified(false);
}

void TestDocCommands::rewritingCommands_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Compression turns each CRLF into a space or drops it before a tag, and collapses the double
    // space inside the paragraph.
    QTest::newRow("compression") << "mDcompression" << "a;\r\nb\r\n<p>  x</p>"
                                 << "a; b<p> x</p>";
    QTest::newRow("decompression") << "mDdecompression" << "<b>x</b>"
                                   << "<b>\r\nx</b>\r\n";
    // The font and size tags stay open across paragraphs, and the line end the editor writes
    // after each paragraph mark stays in the text, as the converter's rules have it.
    QTest::newRow("conversion of a formatted text")
        << "mTconvert" << "Hello\r\nWorld"
        << "<p align=\"left\"><font face=\"Arial CE\"><span style=\"font-size: 10pt;\">Hello</p>"
           "<p align=\"left\">\r\nWorld</p></span></font>";
}

void TestDocCommands::rewritingCommands()
{
    QFETCH(QString, item);
    QFETCH(QString, before);
    QFETCH(QString, after);
    MainWindowFixture f;
    frmMDI &w = f.w;
    // Index 0 is the Text mode, where convert runs; the compression commands run in web mode,
    // index 1.
    optWork(w, item == u"mTconvert" ? 0 : 1)->click();
    frmDoc *doc = DocNew(w);
    doc->rtbText->setText(before);
    doc->rtbText->setSelStart(0);
    // Setting non-empty text marks the document modified; an empty text would leave it unmodified.
    const bool wasModified = !before.isEmpty();
    QCOMPARE(doc->isModified(), wasModified);
    f.item(item)->trigger();
    QCOMPARE(doc->rtbText->Text(), after);
    // The rewrite is one ordinary change: one undo brings the old text back exactly.
    if (after != before) {
        QVERIFY(doc->isModified());
        doc->fDocUndo();
        QCOMPARE(doc->rtbText->Text(), before);
    }
    // None of the commands may show a message box.
    QCOMPARE(f.services.dialogs.messages(), QStringList());
    doc->setModified(false);
}

QTEST_MAIN(TestDocCommands)
#include "tst_doccommands.moc"
