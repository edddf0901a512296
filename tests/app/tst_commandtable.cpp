/*
 * Checks the command table against itself and against the main window it builds. The table checks
 * walk Commands::all() for duplicates and call Commands::isEnabled on hand-built Contexts. The
 * window checks make a fresh MainWindowFixture per test, find actions by object name and compare
 * toolbar order, tool tips, menus and checked states with literal expected strings. Tests that
 * leave a document modified clear the flag with setModified(false) before the fixture goes out of
 * scope.
 */
#include "app/commandtable.h"
#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "document/richtextbox.h"
#include "support/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QWidgetAction>

// Registers Context as a metatype so QTest::addColumn<Context> and QFETCH can carry it in data
// rows.
Q_DECLARE_METATYPE(Commands::Context)

namespace {

// A toolbar's buttons in order, "|" for a separator.
QString layoutOf(const frmMDI &w, const char *toolbar)
{
    // Separators become "|", unnamed actions are skipped, and named widget actions such as
    // "fraWork" or "fontbox" are listed. The result is joined by single spaces, for example "new
    // open | cut".
    QStringList keys;
    for (QAction *a : child<QToolBar>(w, toolbar)->actions()) {
        if (a->isSeparator())
            keys << "|";
        else if (!a->objectName().isEmpty())
            keys << a->objectName();
    }
    return keys.join(u' ');
}

QStringList enabledButtons(const frmMDI &w, const char *toolbar)
{
    QStringList keys;
    for (QAction *a : child<QToolBar>(w, toolbar)->actions()) {
        // Separators and widget actions, such as the font box, are left out, so only plain buttons
        // are compared, in toolbar order.
        if (!a->isSeparator() && !qobject_cast<QWidgetAction *>(a) && a->isEnabled())
            keys << a->objectName();
    }
    return keys;
}

} // namespace

/// The command table read through the windows it builds: the bars' layouts, what is offered
/// without a document and in each mode, the tool tips, and the state the bars show.
class TestCommandTable : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreUnique();
    void toolbarLayouts_data();
    void toolbarLayouts();
    void toolTips_data();
    void toolTips();
    void documentButtonsFollowTheDocuments();
    void commandsWithoutADocumentDoNothing();
    void enablingRule_data();
    void enablingRule();
    void mainMenusWithoutADocument();
    void alignmentPressesItsButton_data();
    void alignmentPressesItsButton();
    void checkItemsShowOneState();
};

void TestCommandTable::rowsAreUnique()
{
    // Four separate sets are kept: command ids, menu items, toolbar buttons as "toolbar/key", and
    // toolbar places as "toolbar/position". Two commands both placed at "tlbMain/3" fail on the
    // second, and the message names the duplicate.
    QSet<QString> ids, items, buttons, places;
    for (const Commands::Command &c : Commands::all()) {
        QVERIFY2(!ids.contains(c.id), c.id);
        ids.insert(c.id);
        // A command without a menu item, or without a toolbar key, is skipped by the matching
        // check.
        if (c.item) {
            QVERIFY2(!items.contains(c.item), c.item);
            items.insert(c.item);
        }
        if (c.key) {
            const QString button = QString("%1/%2").arg(c.toolbar, c.key);
            const QString place = QString("%1/%2").arg(c.toolbar).arg(c.position);
            QVERIFY2(!buttons.contains(button), qPrintable(button));
            QVERIFY2(!places.contains(place), qPrintable(place));
            buttons.insert(button);
            places.insert(place);
        }
    }
}

void TestCommandTable::toolbarLayouts_data()
{
    QTest::addColumn<QByteArray>("toolbar");
    QTest::addColumn<QString>("layout");
    // Expected object names in toolbar order, with "|" for each separator.
    QTest::newRow("main") << QByteArray("tlbMain")
                          << "new open save saveas | cut copy paste | undo redo | search "
                             "searchnext replacenext | print preview | help exit | fraWork";
    QTest::newRow("status") << QByteArray("tlbStatus")
                            << "files color | edit | view refresh back | browser | screenhalf "
                               "| step";
    QTest::newRow("format")
        << QByteArray("tlbFormat")
        << "fontbox color ok | b i u | left center right bullets | img ole | a char";
}

void TestCommandTable::toolbarLayouts()
{
    QFETCH(QByteArray, toolbar);
    QFETCH(QString, layout);
    MainWindowFixture f;
    QCOMPARE(layoutOf(f.w, toolbar.constData()), layout);
}

void TestCommandTable::toolTips_data()
{
    QTest::addColumn<QByteArray>("toolbar");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tip");
    QTest::newRow("save") << QByteArray("tlbMain") << "save" << "Uložit (Ctrl+S)";
    QTest::newRow("save as") << QByteArray("tlbMain") << "saveas" << "Uložit jako ... (Ctrl+J)";
    QTest::newRow("no key") << QByteArray("tlbMain") << "preview" << "Náhled tisku ...";
    QTest::newRow("function key") << QByteArray("tlbMain") << "searchnext"
                                  << "Hledat další (F3)";
    QTest::newRow("exit") << QByteArray("tlbMain") << "exit" << "Konec (Ctrl+F4)";
    QTest::newRow("help") << QByteArray("tlbMain") << "help" << "Nápověda (F1)";
    QTest::newRow("preview") << QByteArray("tlbStatus") << "view" << "WWW náhled (Ctrl+F12)";
    QTest::newRow("browser") << QByteArray("tlbStatus") << "browser" << "WWW prohlížeč (F12)";
    QTest::newRow("back") << QByteArray("tlbStatus") << "back" << "Zpět";
    QTest::newRow("bold") << QByteArray("tlbFormat") << "b" << "Tučné (Ctrl+B)";
    // The button names the key that centres: the menu's.
    QTest::newRow("centre") << QByteArray("tlbFormat") << "center" << "Nastřed (Ctrl+E)";
    QTest::newRow("text colour") << QByteArray("tlbFormat") << "color" << "Barva textu";
}

void TestCommandTable::toolTips()
{
    QFETCH(QByteArray, toolbar);
    QFETCH(QString, key);
    QFETCH(QString, tip);
    MainWindowFixture f;
    QCOMPARE(f.button(toolbar.constData(), key.toLatin1().constData())->toolTip(), tip);
}

void TestCommandTable::documentButtonsFollowTheDocuments()
{
    // The clipboard is cleared so that paste stays disabled; the expected button lists depend on
    // this.
    QApplication::clipboard()->clear();
    MainWindowFixture f;
    // Nothing to save, edit, find or print until a document exists.
    const QStringList withoutDocument{"new", "open", "help", "exit"};
    QCOMPARE(enabledButtons(f.w, "tlbMain"), withoutDocument);
    // The expected list with a document omits cut, copy, paste, undo and redo: the new document is
    // empty and the clipboard was cleared.
    frmDoc *doc = DocNew(f.w);
    // Undo, redo, cut, copy and paste follow the empty document and the empty clipboard.
    QCOMPARE(enabledButtons(f.w, "tlbMain"),
             QStringList({"new", "open", "save", "saveas", "search", "searchnext", "replacenext",
                          "print", "preview", "help", "exit"}));
    // Closing the only document brings back the set of buttons shown without a document.
    doc->closeWindow();
    QCOMPARE(enabledButtons(f.w, "tlbMain"), withoutDocument);
}

void TestCommandTable::commandsWithoutADocumentDoNothing()
{
    // Every command that acts on a document passes quietly when none is open: no window is
    // made, nothing is asked.
    MainWindowFixture f;
    // Each command that needs a document is run with a null document. The test then checks that no
    // document window was made and that no scripted dialog was shown.
    for (const Commands::Command &c : Commands::all()) {
        if (c.doc != Commands::DocNeed::None)
            Commands::run(c, f.w, nullptr);
    }
    QVERIFY(f.w.documents().isEmpty());
    QCOMPARE(f.services.dialogs.shown.size(), 0);
}

void TestCommandTable::enablingRule_data()
{
    using Commands::Context;
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<Context>("context");
    QTest::addColumn<bool>("enabled");
    const Context none{};
    // Designated initialisers set only the named fields; every other Context flag keeps its
    // default.
    Context text{.document = true};
    Context web{.mode = Commands::InWeb, .document = true};
    // Copies the context and sets one bool member through the pointer to member. For example,
    // with(text, &Context::canUndo) is a document context that can undo.
    auto with = [](Context x, bool Context::*field) {
        x.*field = true;
        return x;
    };
    QTest::newRow("new needs nothing") << QByteArray("new") << none << true;
    QTest::newRow("save needs a document") << QByteArray("save") << none << false;
    QTest::newRow("save with one") << QByteArray("save") << text << true;
    // isEnabled offers bold even with no document; running it then does nothing, as the test above
    // checks.
    QTest::newRow("a command that acts on a document is offered without one")
        << QByteArray("bold") << none << true;
    QTest::newRow("undo with nothing to undo") << QByteArray("undo") << text << false;
    QTest::newRow("undo with a change")
        << QByteArray("undo") << with(text, &Context::canUndo) << true;
    QTest::newRow("redo after an undo")
        << QByteArray("redo") << with(text, &Context::canRedo) << true;
    QTest::newRow("copy without a selection") << QByteArray("copy") << text << false;
    QTest::newRow("cut of a selection")
        << QByteArray("cut") << with(text, &Context::selection) << true;
    QTest::newRow("paste with text on the clipboard")
        << QByteArray("paste") << with(text, &Context::clipboardText) << true;
    // Plain paste needs clipboardText; clipboardRtf alone enables only pastertf.
    QTest::newRow("paste of RTF alone is no plain paste")
        << QByteArray("paste") << with(text, &Context::clipboardRtf) << false;
    QTest::newRow("paste as RTF with RTF on the clipboard")
        << QByteArray("pastertf") << with(text, &Context::clipboardRtf) << true;
    QTest::newRow("select all of an empty text") << QByteArray("selectall") << text << false;
    QTest::newRow("select all of a text")
        << QByteArray("selectall") << with(text, &Context::text) << true;
    QTest::newRow("OLE object in Text mode") << QByteArray("ole") << text << true;
    QTest::newRow("OLE object in WWW mode") << QByteArray("ole") << web << false;
    QTest::newRow("preview in Text mode") << QByteArray("webview") << text << false;
    QTest::newRow("preview in WWW mode") << QByteArray("webview") << web << true;
    QTest::newRow("refresh in WWW mode without a page") << QByteArray("webrefresh") << web << false;
    QTest::newRow("refresh in WWW mode showing the page")
        << QByteArray("webrefresh") << with(web, &Context::page) << true;
    QTest::newRow("back in Text mode, the page still shown")
        << QByteArray("webback") << with(text, &Context::page) << false;
    QTest::newRow("the hidden help panel item, never")
        << QByteArray("panelwebhelp") << web << false;
}

void TestCommandTable::enablingRule()
{
    QFETCH(QByteArray, id);
    QFETCH(Commands::Context, context);
    QFETCH(bool, enabled);
    // find takes a std::string and gives null for an unknown id, so QVERIFY fails the row before
    // the pointer is dereferenced.
    const Commands::Command *c = Commands::find(id.toStdString());
    QVERIFY(c);
    QCOMPARE(Commands::isEnabled(*c, context), enabled);
}

void TestCommandTable::mainMenusWithoutADocument()
{
    MainWindowFixture f;
    QStringList menus;
    // Each top-level menu is flattened into "title: item, item". An item is written as its object
    // name, text and shortcut, and "|" stands for a separator. An item without a shortcut ends in
    // a blank, as in "mFrecent Nedávné soubory ,".
    for (QAction *m : f.w.menuBar()->actions()) {
        QStringList items;
        for (QAction *a : m->menu()->actions())
            items << (a->isSeparator()
                          ? QString("|")
                          : a->objectName() + ' ' + a->text() + ' ' + a->shortcut().toString());
        menus << m->text() + ": " + items.join(", ");
    }
    // With no document open, the menu bar holds only the Soubor and Nápověda menus.
    QCOMPARE(menus, QStringList({"&Soubor: mFnew &Nový Ctrl+N, mFopen &Otevřít ... Ctrl+O, |, "
                                 "mFrecent Nedávné soubory , |, mFexit &Konec Ctrl+F4",
                                 "Nápo&věda: mHtheme Téma k programu ... F1, |, "
                                 "mHabout O programu ... "}));
}

void TestCommandTable::alignmentPressesItsButton_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("pressed");
    // The alignment travels as an int and is cast back to RichTextBox::Alignment in the test.
    QTest::newRow("left") << int(RichTextBox::AlignLeft) << "left";
    QTest::newRow("centre") << int(RichTextBox::AlignCenter) << "center";
    QTest::newRow("right") << int(RichTextBox::AlignRight) << "right";
}

void TestCommandTable::alignmentPressesItsButton()
{
    QFETCH(int, alignment);
    QFETCH(QString, pressed);
    MainWindowFixture f;
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("one\r\ntwo");
    doc->rtbText->select(0, 8);
    doc->rtbText->setSelAlignment(RichTextBox::Alignment(alignment));
    doc->rtbText->setSelStart(1); // a caret move runs the selection update
    QStringList down;
    // Exactly one of the three alignment buttons must be checked: the one matching the selection's
    // alignment.
    for (const char *key : {"left", "center", "right"}) {
        if (f.button("tlbFormat", key)->isChecked())
            down << key;
    }
    QCOMPARE(down, QStringList{pressed});
    doc->setModified(false);
}

void TestCommandTable::checkItemsShowOneState()
{
    // The switch, its menu item and the stored value agree whichever of them is used.
    MainWindowFixture f;
    // The test switches to WWW mode through optWork index 1.
    optWork(f.w, 1)->click();
    frmDoc *doc = DocNew(f.w);
    QAction *step = f.button("tlbStatus", "step");
    QAction *item = f.item("mDstep");
    // Both the step button and its menu item start unchecked.
    QVERIFY(!step->isChecked() && !item->isChecked());
    step->trigger();
    // Triggering either the button or the item flips stepCode and updates the checked state of
    // both.
    QVERIFY(f.w.stepCode() && step->isChecked() && item->isChecked());
    item->trigger();
    QVERIFY(!f.w.stepCode() && !step->isChecked() && !item->isChecked());

    // The HTML panel item starts checked. Triggering it clears showHtmlPanel in the settings and
    // hides the picHTML toolbar.
    QAction *panel = f.item("mThtml");
    QVERIFY(panel->isChecked());
    panel->trigger();
    QVERIFY(!panel->isChecked());
    QVERIFY(!f.w.settings().showHtmlPanel);
    QVERIFY(f.child<QToolBar>("picHTML")->isHidden());
    doc->setModified(false);
}

QTEST_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
