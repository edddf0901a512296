/*
 * Tests the file browser in two layers: the FileBrowser functions that need no widget, and
 * FileBrowserPanel inside a frmMDI main window. The functions cover width steps in twips, name
 * checks, pattern filtering, path joining, panel layout, and making or removing entries with an
 * Outcome result. Panel tests build a PanelFixture, which shows the panel through the status
 * toolbar's files action. Files are put into a folder under the TestEnv, and select() lists that
 * folder again so the panel sees them. Dialog answers are queued on the scripted services before
 * the key that asks, and the dialogs shown are inspected afterwards.
 */
#include "app/doclifecycle.h"
#include "app/filebrowser.h"
#include "app/filebrowserpanel.h"
#include "app/frmdoc.h"
#include "document/richtextbox.h"
#include "platform/inifile.h"
#include "support/comboentry.h"
#include "support/mainwindow.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using FileBrowser::Outcome;

namespace {

// The subfolders the folder list shows under the current folder.
QStringList subfolders(const QTreeWidget *tree)
{
    // Only the children of the current item count, so nothing current gives an empty list.
    QStringList out;
    if (const QTreeWidgetItem *current = tree->currentItem()) {
        for (int i = 0; i < current->childCount(); ++i)
            out << current->child(i)->text(0);
    }
    return out;
}

// A double click as a user makes it: the first click presses the entry, the second one
// double-clicks it.
void doubleClick(QAbstractItemView *view, const QRect &item)
{
    // Both events go to the viewport at the centre of the entry's rectangle, which visualItemRect
    // gives in viewport coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, item.center());
}

/// A main window whose file browser is shown on a folder of the test's own.
struct PanelFixture : MainWindowFixture
{
    // The folder is made before the panel is shown, and the panel widgets are found by object
    // name. Tests call select() to list the test folder in the panel.
    PanelFixture()
    {
        QDir().mkpath(folder());
        button("tlbStatus", "files")->trigger();
        panel = child<FileBrowserPanel>("picFile");
        files = panel->dlbFile;
        dirs = panel->dlbDir;
    }
    QString folder() const { return env.path("web"); }
    QString put(const QString &name, const QByteArray &bytes = "text")
    {
        // The write result is not checked. Putting a file does not refresh the panel; only listing
        // again or showing the panel again does.
        const QString path = folder() + u'/' + name;
        TestEnv::writeAll(path, bytes);
        return path;
    }
    /// Lists the test's folder and selects `name` in the file list.
    void select(const QString &name = {})
    {
        // A failing QVERIFY returns only from this helper, so the calling test runs on and fails
        // at its own checks.
        QVERIFY(panel->setFolder(folder()));
        if (!name.isEmpty()) {
            const QList<QListWidgetItem *> found = files->findItems(name, Qt::MatchExactly);
            QVERIFY(!found.isEmpty());
            files->setCurrentItem(found.first());
        }
    }

    // Set once in the constructor and owned by the window, not by the fixture.
    FileBrowserPanel *panel = nullptr;
    QListWidget *files = nullptr;
    QTreeWidget *dirs = nullptr;
};

} // namespace

// The first group calls FileBrowser functions directly. The second drives the panel by keys and
// mouse inside a main window with scripted dialogs.
class TestFileBrowser : public QObject
{
    Q_OBJECT

private slots:
    // What the panel does, without the panel
    void widthSteps_data();
    void widthSteps();
    void namesForNewEntries_data();
    void namesForNewEntries();
    void patternPicksFiles_data();
    void patternPicksFiles();
    void pathInsideAFolder_data();
    void pathInsideAFolder();
    void layoutOfThePanel_data();
    void layoutOfThePanel();
    void makingAndRemoving();

    // The panel in the main window
    void filesButtonShowsAndHidesThePanel();
    void widthFolderAndPatternAreKept();
    void doubleClickOpensWithTheMode_data();
    void doubleClickOpensWithTheMode();
    void altArrowsStepTheWidth_data();
    void altArrowsStepTheWidth();
    void newFileAsksAndNeverReplaces_data();
    void newFileAsksAndNeverReplaces();
    void newFolderAsksAndNeverReplaces();
    void deleteFileAsksFirst();
    void deleteFolderOnlyWhenEmpty();
    void ctrlShiftJInsertsTheContent();
    void unreadableDriveKeepsTheFolder();
    void tenThousandFilesListQuickly();
    void typingInTheEditorDoesNotRescan();
};

void TestFileBrowser::widthSteps_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("narrower");
    QTest::addColumn<int>("wider");
    // Widths are in twips and each step is 120. 2645 gives 2525 and 2765. Narrowing is allowed
    // from 1200 up and widening up to 6075, so the bound applies to the width before the step:
    // 1200 still narrows to 1080, while 1199 stays. A width already beyond 6075 can still narrow,
    // as 6076 gives 5956.
    QTest::newRow("default") << 2645 << 2525 << 2765;
    QTest::newRow("narrowest that narrows") << 1200 << 1080 << 1320;
    QTest::newRow("below it") << 1199 << 1199 << 1319;
    QTest::newRow("widest that widens") << 6075 << 5955 << 6195;
    QTest::newRow("just beyond it") << 6076 << 5956 << 6076;
    QTest::newRow("6100") << 6100 << 5980 << 6100;
}

void TestFileBrowser::widthSteps()
{
    QFETCH(int, width);
    QFETCH(int, narrower);
    QFETCH(int, wider);
    QCOMPARE(FileBrowser::narrower(width), narrower);
    QCOMPARE(FileBrowser::wider(width), wider);
}

void TestFileBrowser::namesForNewEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("check");
    constexpr int Empty = int(FileBrowser::NameCheck::Empty);
    constexpr int Invalid = int(FileBrowser::NameCheck::Invalid);
    constexpr int Ok = int(FileBrowser::NameCheck::Ok);
    // Leading and inner dots pass unless the whole name is "." or "..". A name of blanks alone
    // counts as Empty rather than Invalid, and any slash or backslash makes it Invalid.
    QTest::newRow("file name") << "index.htm" << Ok;
    QTest::newRow("Czech name") << "nový" << Ok;
    QTest::newRow("hidden name") << ".htaccess" << Ok;
    QTest::newRow("dots inside") << "..x" << Ok;
    QTest::newRow("nothing") << "" << Empty;
    QTest::newRow("blanks") << "  " << Empty;
    QTest::newRow("parent folder") << "../x" << Invalid;
    QTest::newRow("subfolder") << "a/b.htm" << Invalid;
    QTest::newRow("absolute") << "/etc/x" << Invalid;
    QTest::newRow("backslash") << "a\\b.htm" << Invalid;
    QTest::newRow("dot") << "." << Invalid;
    QTest::newRow("dot dot") << ".." << Invalid;
}

void TestFileBrowser::namesForNewEntries()
{
    QFETCH(QString, name);
    QFETCH(int, check);
    QCOMPARE(int(FileBrowser::checkName(name)), check);
}

void TestFileBrowser::patternPicksFiles_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("files");
    // The expected lists show that "*.*" also matches names without a dot. Matching ignores case,
    // and results come in case-insensitive name order, which puts B.HTML between a.htm and c.css.
    QTest::newRow("*.* takes names without a dot too")
        << "*.*" << QStringList{"a.htm", "B.HTML", "c.css", "Makefile", "x.txt"};
    QTest::newRow("list entry, any case")
        << "*.css;*.htm;*.html" << QStringList{"a.htm", "B.HTML", "c.css"};
    // Parts split at semicolons and lose their blanks. No .rtf file exists, so only x.txt remains.
    QTest::newRow("blanks around parts") << " *.txt ; *.rtf" << QStringList{"x.txt"};
    QTest::newRow("empty takes all")
        << "" << QStringList{"a.htm", "B.HTML", "c.css", "Makefile", "x.txt"};
    QTest::newRow("no match") << "*.xyz" << QStringList();
}

void TestFileBrowser::patternPicksFiles()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, files);
    TestEnv env(false);
    // The files are written out of order so that the expected lists prove files() sorts.
    // .hidden.htm never appears although it matches *.htm.
    for (const char *name : {"x.txt", "c.css", "B.HTML", "a.htm", "Makefile", ".hidden.htm"})
        QVERIFY(TestEnv::writeAll(env.path(QString::fromLatin1(name)), "x"));
    // A folder named like a page must not show among the files. The hidden .git must not show
    // among the folders.
    QVERIFY(QDir().mkpath(env.path("folder.htm")));
    QVERIFY(QDir().mkpath(env.path(".git")));
    QCOMPARE(FileBrowser::files(env.path(""), pattern), files);
    QStringList folders = FileBrowser::folders(env.path(""));
    folders.removeAll("program"); // the environment's own
    QCOMPARE(folders, QStringList{"folder.htm"});
    // A folder that does not exist yields an empty list, not an error.
    QCOMPARE(FileBrowser::files(env.path("missing"), pattern), QStringList());
}

void TestFileBrowser::pathInsideAFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    // The name is joined with exactly one separator, whether or not the folder already ends in
    // one.
    QTest::newRow("root: one separator") << "/" << "/a.txt";
    QTest::newRow("folder") << "/home/u" << "/home/u/a.txt";
    QTest::newRow("folder ending in a separator") << "/home/u/" << "/home/u/a.txt";
}

void TestFileBrowser::pathInsideAFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QCOMPARE(FileBrowser::filePath(folder, "a.txt"), path);
}

void TestFileBrowser::layoutOfThePanel_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("box");
    QTest::addColumn<QRect>("folders");
    QTest::addColumn<QRect>("files");
    // The margins are 45 and the boxes are width - 90 wide. With box 255 the drive box ends at
    // 90+255+255 = 600, and 600+45 is below 720, so the folders start at 720. With box 345 it ends
    // at 780, which pushes the folders to 825. In both 6000-high rows the folder list ends at 3000
    // and the files start 45 below it, running to the bottom.
    QTest::newRow("boxes fit above 720")
        << 2645 << 6000 << 255 << QRect(45, 720, 2555, 2280) << QRect(45, 3045, 2555, 2955);
    QTest::newRow("taller boxes push the folders down")
        << 2645 << 6000 << 345 << QRect(45, 825, 2555, 2175) << QRect(45, 3045, 2555, 2955);
    // At height 1000 the folder list keeps its top at 720 with height 0. The files start at 720+45
    // and take the remaining 235.
    QTest::newRow("too low for both lists")
        << 1200 << 1000 << 255 << QRect(45, 720, 1110, 0) << QRect(45, 765, 1110, 235);
}

void TestFileBrowser::layoutOfThePanel()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, box);
    QFETCH(QRect, folders);
    QFETCH(QRect, files);
    const FileBrowser::Layout l = FileBrowser::layout(width, height, box);
    QCOMPARE(l.pattern, QRect(45, 45, width - 90, box));
    QCOMPARE(l.drive, QRect(45, 90 + box, width - 90, box));
    QCOMPARE(l.folders, folders);
    QCOMPARE(l.files, files);
}

void TestFileBrowser::makingAndRemoving()
{
    TestEnv env(false);
    const QString dir = env.path("");
    QCOMPARE(FileBrowser::createFile(dir, "a.htm").kind, Outcome::Done);
    // A new file holds one CRLF.
    QCOMPARE(TestEnv::readAll(env.path("a.htm")), QByteArray("\r\n"));
    QVERIFY(TestEnv::writeAll(env.path("a.htm"), "kept"));
    // An existing file is reported as Exists and its content stays as it was.
    QCOMPARE(FileBrowser::createFile(dir, "a.htm").kind, Outcome::Exists);
    QCOMPARE(TestEnv::readAll(env.path("a.htm")), QByteArray("kept"));
    // A name taken by either kind of entry stops both kinds of creation.
    QCOMPARE(FileBrowser::createFolder(dir, "a.htm").kind, Outcome::Exists);
    QCOMPARE(FileBrowser::createFolder(dir, "d").kind, Outcome::Done);
    QCOMPARE(FileBrowser::createFolder(dir, "d").kind, Outcome::Exists);
    QCOMPARE(FileBrowser::createFile(dir, "d").kind, Outcome::Exists);

    // A file where the folder should be stops root too.
    const Outcome inFile = FileBrowser::createFile(env.path("a.htm"), "x");
    QCOMPARE(inFile.kind, Outcome::Failed);
    // The reason text is compared exactly, so changing the message changes this test.
    QCOMPARE(inFile.reason, "Složka neexistuje");

    QVERIFY(TestEnv::writeAll(env.path("d/inner.txt"), "x"));
    // A folder with content is refused with NotEmpty and the file inside survives.
    QCOMPARE(FileBrowser::removeFolder(env.path("d")).kind, Outcome::NotEmpty);
    QVERIFY(QFileInfo::exists(env.path("d/inner.txt")));
    QCOMPARE(FileBrowser::removeFile(env.path("d/inner.txt")).kind, Outcome::Done);
    QCOMPARE(FileBrowser::removeFolder(env.path("d")).kind, Outcome::Done);
    QVERIFY(!QFileInfo::exists(env.path("d")));
    // Removing a file that is no longer there reports Failed.
    QCOMPARE(FileBrowser::removeFile(env.path("d/inner.txt")).kind, Outcome::Failed);
}

void TestFileBrowser::filesButtonShowsAndHidesThePanel()
{
    MainWindowFixture f;
    auto *bar = f.child<QToolBar>("picFileBar");
    QAction *files = f.button("tlbStatus", "files");
    // The panel's toolbar starts hidden and the files action starts unchecked, and each trigger
    // toggles both together.
    QVERIFY(bar->isHidden() && !files->isChecked());
    files->trigger();
    QVERIFY(!bar->isHidden() && files->isChecked());
    // Beside the status toolbar, before the colour palette.
    f.button("tlbStatus", "color")->trigger();
    const int status = f.child<QToolBar>("tlbStatus")->geometry().right();
    QVERIFY(bar->geometry().left() > status);
    QVERIFY(bar->geometry().right() < f.child<QToolBar>("picColorBar")->geometry().left());
    files->trigger();
    QVERIFY(bar->isHidden() && !files->isChecked());
}

void TestFileBrowser::widthFolderAndPatternAreKept()
{
    TestEnv env;
    ScriptedServices services;
    const QString dir = env.path("web");
    QVERIFY(TestEnv::writeAll(dir + "/a.htm", "x"));
    QVERIFY(TestEnv::writeAll(dir + "/b.txt", "x"));
    QVERIFY(QDir().mkpath(dir + "/sub"));
    // The INI is written before frmMDI is built, so width, folder and pattern come from it when
    // the panel first shows.
    QVERIFY(TestEnv::writeAll(env.userIni(), "[Application]\r\nToolsFiles_Width=3000\r\n"
                                             "FileDirPath=" +
                                                 dir.toUtf8() +
                                                 "\r\n"
                                                 "FilePattern=*.txt;*.rtf\r\n"));
    {
        frmMDI w;
        w.show();
        auto *panel = child<FileBrowserPanel>(w, "picFile");
        button(w, "tlbStatus", "files")->trigger();
        QCOMPARE(panel->widthTwips(), 3000);
        QCOMPARE(panel->folder(), dir);
        QCOMPARE(panel->cboFileType->currentText(), "*.txt;*.rtf");
        // With the pattern *.txt;*.rtf only b.txt of the two files is listed.
        QCOMPARE(listEntries(panel->dlbFile), QStringList{"b.txt"});
        QCOMPARE(subfolders(panel->dlbDir), QStringList{"sub"});

        // Alt+Right widens by one step, so 3000 becomes the 3120 checked in the INI later.
        QTest::keyClick(panel->dlbFile, Qt::Key_Right, Qt::AltModifier);
        panel->cboFileType->setEditText("*.htm");
        // The pattern applies when Return is pressed in the combo's line edit.
        QTest::keyClick(panel->cboFileType->lineEdit(), Qt::Key_Return);
        QCOMPARE(listEntries(panel->dlbFile), QStringList{"a.htm"});
        // The first child of the current folder item is sub, and double-clicking it enters that
        // folder.
        doubleClick(panel->dlbDir,
                    panel->dlbDir->visualItemRect(panel->dlbDir->currentItem()->child(0)));
        QCOMPARE(panel->folder(), dir + "/sub");
        // The window is destroyed at the end of this scope, and the INI is read only after that.
        QVERIFY(w.close());
    }
    const QString ini = env.userIni();
    QCOMPARE(IniFile::read(ini, u"Application", u"ToolsFiles_Width"), "3120");
    QCOMPARE(IniFile::read(ini, u"Application", u"FileDirPath"), dir + "/sub");
    QCOMPARE(IniFile::read(ini, u"Application", u"FilePattern"), "*.htm");
}

void TestFileBrowser::doubleClickOpensWithTheMode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("web");
    QTest::newRow("web page: WWW mode") << "page.htm" << true;
    QTest::newRow("text: Text mode") << "notes.txt" << false;
}

void TestFileBrowser::doubleClickOpensWithTheMode()
{
    QFETCH(QString, name);
    QFETCH(bool, web);
    PanelFixture f;
    const QString path = f.put(name, "obsah");
    // Each row starts in the opposite mode to the one the file should bring. A .htm starts with
    // option 0 and must end with option 1 checked, and a .txt the reverse, so the last check
    // proves that opening switched the mode.
    optWork(f.w, web ? 0 : 1)->click();
    frmDoc *empty = DocNew(f.w); // an active empty document is reused
    f.select(name);
    doubleClick(f.files, f.files->visualItemRect(f.files->currentItem()));
    // The file went into the empty active document, so no second window was made.
    QCOMPARE(f.w.documents().size(), 1);
    QCOMPARE(f.active(), empty);
    QCOMPARE(empty->caption(), path);
    QCOMPARE(empty->rtbText->Text(), "obsah");
    // Loading the file does not count as an edit.
    QVERIFY(!empty->isModified());
    QCOMPARE(optWork(f.w, 1)->isChecked(), web);
    // Enter opens too, into a new window now that the active one holds text.
    QTest::keyClick(f.files, Qt::Key_Return);
    // The active window now holds text, so Enter makes a second one.
    QCOMPARE(f.w.documents().size(), 2);
    QCOMPARE(f.active()->caption(), path);
}

void TestFileBrowser::altArrowsStepTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("after");
    // These are the same bounds as widthSteps, reached through Alt+Left and Alt+Right.
    QTest::newRow("6075 widens") << 6075 << int(Qt::Key_Right) << 6195;
    QTest::newRow("6100 stays") << 6100 << int(Qt::Key_Right) << 6100;
    QTest::newRow("1200 narrows") << 1200 << int(Qt::Key_Left) << 1080;
    QTest::newRow("1199 stays") << 1199 << int(Qt::Key_Left) << 1199;
}

void TestFileBrowser::altArrowsStepTheWidth()
{
    QFETCH(int, width);
    QFETCH(int, key);
    QFETCH(int, after);
    PanelFixture f;
    // Both lists answer the keys, and the width is reset before each list so both see the same
    // start.
    for (QWidget *list : {static_cast<QWidget *>(f.files), static_cast<QWidget *>(f.dirs)}) {
        f.panel->setWidthTwips(width);
        const int pixels = f.panel->width();
        QTest::keyClick(list, Qt::Key(key), Qt::AltModifier);
        QCOMPARE(f.panel->widthTwips(), after);
        // The pixel width changes exactly when the twips value changes.
        QCOMPARE(f.panel->width() == pixels, after == width);
    }
}

void TestFileBrowser::newFileAsksAndNeverReplaces_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("new name: made and selected")
        << "new.htm" << "" << QStringList{"index.htm", "new.htm"};
    // An existing name brings a message and leaves the list and the old content unchanged.
    QTest::newRow("existing name: told, nothing made")
        << "index.htm" << "Nový soubor nelze přidat. Zřejmě již soubor s tímto jménem existuje!"
        << QStringList{"index.htm"};
    QTest::newRow("parent path: refused")
        << "../x"
        << "Jméno \"../x\" nelze použít. Jméno nesmí obsahovat lomítko (/ ani \\) a "
           "nesmí být \".\" ani \"..\"."
        << QStringList{"index.htm"};
    QTest::newRow("dot dot: refused")
        << ".."
        << "Jméno \"..\" nelze použít. Jméno nesmí obsahovat lomítko (/ ani \\) a "
           "nesmí být \".\" ani \"..\"."
        << QStringList{"index.htm"};
    // An empty answer brings no message and makes nothing.
    QTest::newRow("nothing typed: nothing happens") << "" << "" << QStringList{"index.htm"};
}

void TestFileBrowser::newFileAsksAndNeverReplaces()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(QStringList, files);
    PanelFixture f;
    f.put("index.htm", "kept");
    f.select();
    // The answer must be queued before the key, because the key asks at once and reads the queue
    // then.
    f.services.dialogs.inputAnswers.enqueue(answer);
    QTest::keyClick(f.files, Qt::Key_Plus, Qt::KeypadModifier);
    // The first dialog shown is the input prompt, whatever the answer.
    const ScriptedDialogs::Shown &asked = f.services.dialogs.shown.first();
    QCOMPARE(asked.kind, "input");
    QCOMPARE(asked.title, "Přidání souboru");
    QCOMPARE(asked.text, "Vstup pro vytvoření nového souboru. Vy musíte zadat celé jméno souboru "
                         "i s jeho příponou.\nNapříklad:  file.htm");
    QCOMPARE(f.services.dialogs.messages(),
             message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(listEntries(f.files), files);
    QCOMPARE(TestEnv::readAll(f.folder() + "/index.htm"), QByteArray("kept"));
    // The list shows env/web, so "../x" would land at env/x; this shows nothing was made there.
    QVERIFY(!QFileInfo::exists(f.env.path("x")));
    if (files.contains("new.htm")) {
        // A new file holds one CRLF and becomes the selected entry.
        QCOMPARE(TestEnv::readAll(f.folder() + "/new.htm"), QByteArray("\r\n"));
        QCOMPARE(f.files->currentItem()->text(), "new.htm");
    }
}

void TestFileBrowser::newFolderAsksAndNeverReplaces()
{
    PanelFixture f;
    QVERIFY(QDir().mkpath(f.folder() + "/img"));
    f.select();
    // There is one answer per key press, in order: a name that exists, a parent path, then a new
    // name with a non-ASCII letter.
    f.services.dialogs.inputAnswers.enqueue("img");
    f.services.dialogs.inputAnswers.enqueue("../x");
    f.services.dialogs.inputAnswers.enqueue(QString::fromUtf8("nový"));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(f.dirs, Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(f.services.dialogs.shown.first().text,
             "Přidat novou složku. Vy musíte zadat jméno složky, která ještě neexistuje.");
    // Only the first two answers bring messages. The third makes its folder without one.
    QCOMPARE(f.services.dialogs.messages(),
             (QStringList{"Novou složku nelze vytvořit. Zřejmě již složka s tím to jménem "
                          "existuje!",
                          "Jméno \"../x\" nelze použít. Jméno nesmí obsahovat lomítko (/ ani \\) "
                          "a nesmí být \".\" ani \"..\"."}));
    QVERIFY(!QFileInfo::exists(f.env.path("x")));
    QCOMPARE(subfolders(f.dirs), (QStringList{"img", QString::fromUtf8("nový")}));
    // Making a folder does not enter it, so the panel stays in the parent.
    QCOMPARE(f.panel->folder(), f.folder());
}

void TestFileBrowser::deleteFileAsksFirst()
{
    PanelFixture f;
    f.put("a.txt");
    f.put("b.txt");
    f.select("a.txt");
    // No answer is queued, so the question is declined and the file stays.
    QTest::keyClick(f.files, Qt::Key_Delete); // No
    QCOMPARE(f.services.dialogs.shown.last().kind, "question");
    QCOMPARE(f.services.dialogs.shown.last().text,
             "Opravdu si přejete odstranit soubor? \n\"a.txt\"");
    QVERIFY(QFileInfo::exists(f.folder() + "/a.txt"));
    f.services.dialogs.questionAnswers.enqueue(true);
    QTest::keyClick(f.files, Qt::Key_Delete);
    QVERIFY(!QFileInfo::exists(f.folder() + "/a.txt"));
    QCOMPARE(listEntries(f.files), QStringList{"b.txt"});
    // After the delete the selection moves to the remaining entry.
    QCOMPARE(f.files->currentItem()->text(), "b.txt");
}

void TestFileBrowser::deleteFolderOnlyWhenEmpty()
{
    // The current folder is what Delete removes: told why not while it holds anything.
    PanelFixture f;
    const QString full = f.folder() + "/full";
    const QString empty = f.folder() + "/empty";
    QVERIFY(TestEnv::writeAll(full + "/keep.htm", "x"));
    QVERIFY(QDir().mkpath(empty));
    QVERIFY(f.panel->setFolder(full));
    // The question is accepted, so the refusal that follows comes from the folder holding a file,
    // not from the answer.
    f.services.dialogs.questionAnswers.enqueue(true);
    QTest::keyClick(f.dirs, Qt::Key_Delete);
    QCOMPARE(f.services.dialogs.shown.first().text,
             "Opravdu si přejete odstranit složku? \n\"" + full + "\"");
    QCOMPARE(f.services.dialogs.messages(),
             QStringList{"Složku nelze odstranit, protože není prázdná:\n\"" + full + "\""});
    QVERIFY(QFileInfo::exists(full + "/keep.htm"));
    // A refused delete leaves the panel in the same folder.
    QCOMPARE(f.panel->folder(), full);

    QVERIFY(f.panel->setFolder(empty));
    f.services.dialogs.questionAnswers.enqueue(true);
    QTest::keyClick(f.dirs, Qt::Key_Delete);
    QVERIFY(!QFileInfo::exists(empty));
    // After removing the empty current folder, the panel moves to its parent, and only full
    // remains below it.
    QCOMPARE(f.panel->folder(), f.folder());
    QCOMPARE(subfolders(f.dirs), QStringList{"full"});
}

void TestFileBrowser::ctrlShiftJInsertsTheContent()
{
    PanelFixture f;
    f.put("ins.txt", "xyz\r\nčř");
    f.put("bold.rtf", "{\\rtf1\\ansi {\\b tu\\b0}}");
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("AB");
    // The caret sits between A and B, where the content is inserted.
    doc->rtbText->setSelStart(1);
    f.select("ins.txt");
    QTest::keyClick(f.files, Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    // The CRLF is kept and the Czech letters are read as UTF-8.
    QCOMPARE(doc->rtbText->Text(), QString::fromUtf8("Axyz\r\nčřB"));
    QVERIFY(doc->isModified());

    // Without a document a new one takes it; RTF arrives formatted.
    doc->setModified(false);
    doc->closeWindow();
    // QTRY_VERIFY polls until the list is empty, so the close may finish after closeWindow
    // returns.
    QTRY_VERIFY(f.w.documents().isEmpty());
    f.select("bold.rtf");
    QTest::keyClick(f.files, Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.w.documents().size(), 1);
    RichTextBox *box = f.active()->rtbText;
    QCOMPARE(box->Text(), "tu");
    box->select(0, 2);
    // The RTF is parsed, not pasted as its source text, so the two letters are bold.
    QCOMPARE(box->SelBold(), std::optional<bool>(true));
    // Cleared so that tearing down the fixture raises no save question.
    f.active()->setModified(false);
}

void TestFileBrowser::unreadableDriveKeepsTheFolder()
{
    PanelFixture f;
    f.select();
    QComboBox *drives = f.panel->dlbDrive;
    const QString drive = drives->currentText();
    // The drive combo shows the volume that holds the current folder.
    QCOMPARE(drive, FileBrowser::volumeOf(f.folder()));
    drives->addItem(f.env.path("gone"));
    // Picking a path that does not exist leaves both the folder and the drive entry as they were.
    QVERIFY(pickComboEntry(drives, f.env.path("gone")));
    QCOMPARE(f.panel->folder(), f.folder());
    QCOMPARE(drives->currentText(), drive);
}

void TestFileBrowser::tenThousandFilesListQuickly()
{
    PanelFixture f;
    for (int i = 0; i < 10000; ++i)
        QVERIFY(TestEnv::writeAll(f.folder() + QString("/f%1.htm").arg(i, 5, 10, QChar('0')), ""));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(f.panel->setFolder(f.folder()));
    const qint64 ms = timer.elapsed();
    qInfo("10000 files listed in %lld ms", ms);
    QCOMPARE(f.files->count(), 10000);
    QCOMPARE(f.files->item(9999)->text(), "f09999.htm");
    // Listing must take under 500 ms, and the elapsed time is printed either way.
    QVERIFY2(ms < 500, qPrintable(QString::number(ms)));
}

void TestFileBrowser::typingInTheEditorDoesNotRescan()
{
    PanelFixture f;
    f.put("a.txt");
    f.select();
    frmDoc *doc = DocNew(f.w);
    // The second file is written after the folder was listed.
    f.put("b.txt"); // behind the panel's back
    QTest::keyClicks(doc->rtbText->view(), "typing");
    // Keys typed in the editor do not trigger a new listing, so b.txt stays unseen.
    QCOMPARE(listEntries(f.files), QStringList{"a.txt"});
    // Showing the panel again lists what is there now.
    f.button("tlbStatus", "files")->trigger();
    // Hiding and then showing the panel lists the folder again.
    f.button("tlbStatus", "files")->trigger();
    QCOMPARE(listEntries(f.files), (QStringList{"a.txt", "b.txt"}));
    // Cleared so that the fixture closes the window without a save question.
    doc->setModified(false);
}

QTEST_MAIN(TestFileBrowser)
#include "tst_filebrowser.moc"
