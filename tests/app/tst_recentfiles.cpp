/*
 * Tests the recent files list, first through RecentFiles on its own (order, how many entries are
 * kept, and the form in which a path is stored) and then through main windows. One window writes
 * the list, a new window reads it back, and choosing an entry opens the file. recentEntries reads
 * a menu only after emitting aboutToShow, so each test sees the entries a user would see. The
 * restart test closes the first window before it builds the second, and it reads the user ini file
 * directly to check what was stored.
 */
#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "app/frmmdi.h"
#include "app/recentfiles.h"
#include "document/richtextbox.h"
#include "platform/inifile.h"
#include "support/mainwindow.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>

using Fixture = MainWindowFixture;

namespace {

// The entries of a main window's recent files menu as "text" or "text (disabled)", after
// the menu has been filled as it is when it opens.
QStringList recentEntries(frmMDI &w)
{
    auto *menu = w.findChild<QMenu *>("mFrecent");
    if (!menu)
        qFatal("no recent files menu");
    emit menu->aboutToShow();
    QStringList out;
    for (QAction *a : menu->actions())
        out << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    return out;
}

} // namespace

class TestRecentFiles : public QObject
{
    Q_OBJECT

private slots:
    void newestFirst_data();
    void newestFirst();
    void storedForm_data();
    void storedForm();
    void surviveARestart();
    void choosingAnEntryOpensIt();
};

void TestRecentFiles::newestFirst_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("newest first") << QStringList{"/a", "/b", "/c"} << QStringList{"/c", "/b", "/a"};
    // A path added again moves to the front and is not listed twice: adding /a, /b, /a lists /a,
    // /b.
    QTest::newRow("a second use moves up, once")
        << QStringList{"/a", "/b", "/a"} << QStringList{"/a", "/b"};
    // Nine paths are added but only eight are kept, so /1, the oldest, drops off the end.
    QTest::newRow("eight kept, the oldest drops off")
        << QStringList{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"}
        << QStringList{"/9", "/8", "/7", "/6", "/5", "/4", "/3", "/2"};
    // Adding an empty path changes nothing.
    QTest::newRow("empty is no file") << QStringList{"", "/a"} << QStringList{"/a"};
}

void TestRecentFiles::newestFirst()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, listed);
    RecentFiles recent;
    for (const QString &path : added)
        recent.add(path);
    QCOMPARE(recent.paths(), listed);
}

void TestRecentFiles::storedForm_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Czech stays readable") << "/home/jan/kůň.txt" << "/home/jan/kůň.txt";
    QTest::newRow("outside the code page: a file URL")
        << "/tmp/日本.txt" << "file:///tmp/%E6%97%A5%E6%9C%AC.txt";
    // Paths with trailing blanks or line breaks are stored as percent-encoded file URLs so the
    // characters survive being stored as a value, while a literal % in a plain path is left alone.
    QTest::newRow("blank at the end survives") << "/tmp/a " << "file:///tmp/a%20";
    QTest::newRow("line break survives") << "/tmp/a\nb" << "file:///tmp/a%0Ab";
    QTest::newRow("percent sign as it stands") << "/tmp/100%.txt" << "/tmp/100%.txt";
    // A slash and 255 x's make 256 characters, which is too long, so storedForm returns an empty
    // string.
    QTest::newRow("too long for a value: not stored") << "/" + QString(255, u'x') << "";
}

void TestRecentFiles::storedForm()
{
    QFETCH(QString, path);
    QFETCH(QString, stored);
    QCOMPARE(RecentFiles::storedForm(path), stored);
    // The round trip back through pathOf is checked only for forms that were actually stored.
    if (!stored.isEmpty())
        QCOMPARE(RecentFiles::pathOf(stored), path);
}

void TestRecentFiles::surviveARestart()
{
    // The ini file starts with an unrelated Application key so the test can later check that
    // writing the Recent section leaves that key in place.
    Fixture f("[Application]\r\nTypeWorks=True\r\n");
    const QString a = f.file("a.txt", "alpha");
    const QString b = f.file("b & c.txt", "beta");
    const QString c = f.env.path("日本.txt");
    // A window with no history shows a single disabled placeholder entry.
    QCOMPARE(recentEntries(f.w), QStringList{"(žádné) (disabled)"});
    DocOpenFiles(f.w, {a, b});
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("saved");
    // c is supplied as the file chosen in the save dialog that DocSaveAs opens.
    f.answerFile(c);
    QVERIFY(DocSaveAs(f.w, doc));
    f.w.close();
    // Removing a after the first window has closed means the second window finds its entry still
    // listed but disabled.
    QVERIFY(QFile::remove(a));

    frmMDI again;
    // The newest entry is first: c was saved last, after a and b were opened. The "&" in a file
    // name is doubled so it shows as text and not as a mnemonic.
    const QStringList expected{"&1 " + c, "&2 " + f.env.path("b && c.txt"),
                               "&3 " + a + " (disabled)"};
    QCOMPARE(recentEntries(again), expected);
    // Shown without a document and in a document's File menu alike.
    DocNew(again);
    QMenu *inDocument = item(again, "mFrecent")->menu();
    QVERIFY(inDocument);
    emit inDocument->aboutToShow();
    QCOMPARE(inDocument->actions().size(), 3);
    QVERIFY(!inDocument->actions().last()->isEnabled());
    // The section is the list's own; what the file held stays.
    QCOMPARE(IniFile::read(f.env.userIni(), u"Recent", u"File3"), a);
    QCOMPARE(IniFile::read(f.env.userIni(), u"Application", u"TypeWorks"), QString("True"));
    again.close();
}

void TestRecentFiles::choosingAnEntryOpensIt()
{
    Fixture f;
    const QString a = f.file("a.txt", "alpha");
    f.w.recentFiles().add(a);
    // The call fills the menu, so the first action is the entry for a.
    recentEntries(f.w);
    f.w.findChild<QMenu *>("mFrecent")->actions().first()->trigger();
    // QTRY_COMPARE keeps retrying until the document for a has opened.
    QTRY_COMPARE(f.captions(), QStringList{a});
    QCOMPARE(f.active()->rtbText->Text(), QString("alpha"));
}

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
