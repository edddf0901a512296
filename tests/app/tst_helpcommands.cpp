#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "document/richtextbox.h"
#include "options/frmabout.h"
#include "support/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QUrlQuery>

namespace {

// A main window menu item by object name (no document open).
QAction *mainItem(const frmMDI &w, const char *name)
{
    for (QAction *m : w.menuBar()->actions()) {
        if (QAction *a = Commands::actionIn(m->menu()->actions(), QString::fromLatin1(name)))
            return a;
    }
    qFatal("no main menu item %s", name);
}

// What a user reads of a menu item or a button: no accelerator mark, no trailing dots, no
// shortcut in brackets after a tip.
QString shownName(QString text)
{
    text.remove(u'&');
    text.remove(QRegularExpression(QStringLiteral(" \\([^)]*\\)$")));
    text = text.trimmed();
    if (text.endsWith(u"..."))
        text.chop(3);
    return text.trimmed();
}

// Every item of `menu` and its submenus the user can see, as "menu > item".
void collectItems(const QMenu *menu, const QString &path, QStringList &out)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QString name = path + QStringLiteral(" > ") + shownName(a->text());
        if (a->menu())
            collectItems(a->menu(), name, out);
        else
            out << name;
    }
}

} // namespace

/// The help commands, the on-line page, sending a document as e-mail and the about dialog,
/// from the menus and toolbar of the real windows.
class TestHelpCommands : public QObject
{
    Q_OBJECT

private slots:
    void helpOpensWhatIsInstalled();
    void helpWithNothingInstalledNamesThePaths();
    void manualsAndOnlinePage();
    void emailSendsTheWholeText();
    void aboutIsModal();
    void manualNamesEveryMenuItemAndButton();
};

void TestHelpCommands::helpOpensWhatIsInstalled()
{
    MainWindowFixture f;
    const QString page = f.file("program/help/default/index.htm", "<P>x</P>");
    // Without a document: the main toolbar's button and the main window's own item.
    f.button("tlbMain", "help")->trigger();
    mainItem(f.w, "mHtheme")->trigger();
    QCOMPARE(f.services.shell.opened, QStringList({page, page}));
    QCOMPARE(f.services.dialogs.shown.size(), 0);
    // With one: the document's item, and F1.
    f.services.shell.opened.clear();
    const QString compiled = f.file("program/help/default/OrnText.chm", "x");
    DocNew(f.w);
    f.item("mHetheme")->trigger();
    QCOMPARE(f.services.shell.opened, QStringList({compiled, page}));
    QCOMPARE(f.item("mHetheme")->shortcut(), QKeySequence(Qt::Key_F1));
}

void TestHelpCommands::helpWithNothingInstalledNamesThePaths()
{
    MainWindowFixture f;
    f.button("tlbMain", "help")->trigger();
    QVERIFY(f.services.shell.opened.isEmpty());
    const QString dir = f.env.programDir() + "/help/default/";
    QCOMPARE(f.services.dialogs.messages(),
             QStringList("Bohužel soubor s nápovědou je na jiném místě nebo nebyl nainstalován!"
                         "\n\n[ " +
                         dir + "OrnText.chm ]\n[ " + dir + "index.htm ]\n[ " + dir +
                         "OrnText.hlp ]\n\nProsím doinstalujte si tento soubor."));
    QCOMPARE(f.services.dialogs.shown.first().title, QString("Orn Text Editor"));
}

void TestHelpCommands::manualsAndOnlinePage()
{
    MainWindowFixture f;
    DocNew(f.w);
    // No on-line page: nothing happens, nothing is said.
    f.item("mHeOnline")->trigger();
    QVERIFY(f.services.shell.opened.isEmpty());
    QCOMPARE(f.services.dialogs.shown.size(), 0);

    const QString online = f.file("program/help/online.htm", "x");
    QStringList html;
    for (const char *name : {"HTML.chm", "index.htm", "HTML.hlp"})
        html << f.file(QString("program/help/HTML/") + name, "x");
    f.item("mHeOnline")->trigger();
    f.item("mHeHTML")->trigger();
    QCOMPARE(f.services.shell.opened, QStringList{online} + html);
    f.item("mHECSS")->trigger();
    QCOMPARE(f.services.dialogs.count("message"), 1);
    QVERIFY(f.services.dialogs.messages().first().startsWith(
        "Bohužel soubor s nápovědou je najíném místě"));
}

void TestHelpCommands::emailSendsTheWholeText()
{
    MainWindowFixture f;
    frmDoc *doc = DocNew(f.w);
    const QString text = "Dotaz: a & b # 100% + c?\r\nděkuji";
    doc->rtbText->setText(text);
    f.item("mFemail")->trigger();
    QCOMPARE(f.services.shell.opened.size(), 1);
    const QString link = f.services.shell.opened.first();
    QVERIFY(link.startsWith("mailto:?subject=&body="));
    QCOMPARE(QUrlQuery(QUrl(link)).queryItemValue("body", QUrl::FullyDecoded), text);
    QVERIFY(doc->isModified());
    doc->setModified(false);
}

void TestHelpCommands::aboutIsModal()
{
    MainWindowFixture f;
    QString seen;
    QTimer::singleShot(0, this, [&seen] {
        if (auto *about = qobject_cast<frmAbout *>(QApplication::activeModalWidget())) {
            seen = about->lblVersion->text();
            about->cmdCancel->click();
        }
    });
    mainItem(f.w, "mHabout")->trigger();
    QCOMPARE(seen, QString("verze 1.0.7"));
}

void TestHelpCommands::manualNamesEveryMenuItemAndButton()
{
    // The manual beside the program explains each menu item and toolbar button by the name
    // the user sees; a command added without a word in the manual shows up here.
    QFile file(QStringLiteral(ORN_BUILD_DIR "/help/default/index.htm"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString manual = QTextDocumentFragment::fromHtml(QString::fromUtf8(file.readAll()))
                               .toPlainText()
                               .replace(QRegularExpression(QStringLiteral("\\s+")), " ");

    MainWindowFixture f;
    QStringList named;
    // The main window's own menus, shown while no document is open.
    for (QAction *m : f.w.menuBar()->actions())
        collectItems(m->menu(), shownName(m->text()), named);
    for (const int mode : {0, 1}) {
        optWork(f.w, mode)->click();
        frmDoc *doc = DocNew(f.w);
        // The tag items of the HTML menu are explained by their groups, not one by one.
        for (QAction *a : f.w.menuBar()->actions()) {
            if (a->menu()->objectName() != u"mHTML")
                collectItems(a->menu(), shownName(a->menu()->title()), named);
        }
        for (QToolBar *bar : f.w.findChildren<QToolBar *>()) {
            if (!QStringList{"tlbMain", "tlbFormat", "tlbStatus"}.contains(bar->objectName()))
                continue;
            for (QAction *a : bar->actions()) {
                if (!a->isSeparator() && !a->toolTip().isEmpty())
                    named << bar->objectName() + QStringLiteral(" > ") + shownName(a->toolTip());
            }
        }
        doc->setModified(false);
    }
    named.removeDuplicates();

    QStringList missing;
    for (const QString &entry : std::as_const(named)) {
        const QString name = entry.section(QStringLiteral(" > "), -1);
        // The window list names the open documents, not commands.
        if (!name.isEmpty() && !name.startsWith(u"Dokument ") && !manual.contains(name))
            missing << entry;
    }
    // The walk reached the document's menus in both modes and the status toolbar.
    QVERIFY(named.contains("Dokument > WWW náhled") && named.contains("Formát > Typ písma"));
    QVERIFY(named.contains("tlbStatus > Rozdělit okno"));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

QTEST_MAIN(TestHelpCommands)
#include "tst_helpcommands.moc"
