/*
 * Tests how file names become documents. CommandLine::parse turns arguments into an action,
 * absolute cleaned file names and, for byte arguments, a separate list of names that are not valid
 * UTF-8. DocOpenFiles, DocOpenPath, DocOpen and DocInsertFile then open or refuse those names in a
 * MainWindowFixture, whose scripted dialogs record messages, questions and answers. Other cases
 * start a second program process that hands its names to the running window over a SingleInstance
 * socket, send synthetic drag and drop events, or open special files under a watchdog. Each test
 * makes its own fixture and writes its files in the fixture's folder.
 */
#include "app/commandline.h"
#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "app/frmmdi.h"
#include "document/richtextbox.h"
#include "platform/singleinstance.h"
#include "support/filepermissions.h"
#include "support/mainwindow.h"
#include "support/scripteddialogs.h"
#include "support/specialfiles.h"
#include "support/testenv.h"
#include "support/watchdog.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

using Fixture = MainWindowFixture;

class TestOpenFiles : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void commandLineOpens_data();
    void commandLineOpens();
    void newDocumentIsWrittenOnFirstSave();
    void openingDoesNotTakeANamedEmptyWindow();
    void anOpenFileComesForward();
    void secondStartHandsItsFilesOver();
    void droppedFiles_data();
    void droppedFiles();
    void specialFilesAreRefused_data();
    void specialFilesAreRefused();
    void namesAreKeptAsBytes_data();
    void namesAreKeptAsBytes();
    void nameNoTextHoldsIsRefused_data();
    void nameNoTextHoldsIsRefused();
};

// Every row parses with "/w" as the working directory, so relative names gain that prefix and "."
// and ".." are resolved, turning "/x/../y/b.txt" into "/y/b.txt". A lone "-" is kept as a file
// name, not read as an option.
void TestOpenFiles::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("files");
    using A = CommandLine::Action;
    QTest::newRow("nothing") << QStringList{} << int(A::Run) << QStringList{};
    QTest::newRow("relative and absolute names")
        << QStringList{"a.txt", "/x/../y/b.txt", "./sub/c", "-"} << int(A::Run)
        << QStringList{"/w/a.txt", "/y/b.txt", "/w/sub/c", "/w/-"};
    // "a.txt" and "/w/a.txt" resolve to the same path, so the file is kept once, at its first
    // place.
    QTest::newRow("the same file twice opens once")
        << QStringList{"a.txt", "/w/a.txt", "b"} << int(A::Run) << QStringList{"/w/a.txt", "/w/b"};
    // A name given before --help is still collected, though the action is Help.
    QTest::newRow("--help") << QStringList{"a.txt", "--help"} << int(A::Help)
                            << QStringList{"/w/a.txt"};
    QTest::newRow("-h") << QStringList{"-h"} << int(A::Help) << QStringList{};
    QTest::newRow("-v") << QStringList{"-v"} << int(A::Version) << QStringList{};
    QTest::newRow("first answer wins")
        << QStringList{"--version", "--help"} << int(A::Version) << QStringList{};
    QTest::newRow("--paths") << QStringList{"--paths"} << int(A::Paths) << QStringList{};
    // With "-platform" ahead of --help, the action is Help rather than Error, and no files are
    // listed.
    QTest::newRow("help after an unknown option")
        << QStringList{"-platform", "--help"} << int(A::Help) << QStringList{};
    // An unknown option makes the action Error, yet the names after it are still collected.
    QTest::newRow("unknown option")
        << QStringList{"--bogus", "a"} << int(A::Error) << QStringList{"/w/a"};
    QTest::newRow("after -- everything is a file")
        << QStringList{"--", "--help", "-v"} << int(A::Run) << QStringList{"/w/--help", "/w/-v"};
}

void TestOpenFiles::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QStringList, files);
    const CommandLine c = CommandLine::parse(arguments, "/w");
    QCOMPARE(int(c.action), action);
    QCOMPARE(c.files, files);
    // The error text is non-empty exactly when the action is Error.
    QCOMPARE(c.error.isEmpty(), c.action != CommandLine::Action::Error);
}

// Each row gives the arguments, the expected captions in window order, the number of messages
// shown, and the expected text mode. The test starts in the opposite mode, so the mode after
// opening has to come from the files.
void TestOpenFiles::commandLineOpens_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("captions"); // names in the test's folder
    QTest::addColumn<int>("messages");
    QTest::addColumn<bool>("textMode");
    QTest::newRow("none") << QStringList{} << QStringList{} << 0 << true;
    QTest::newRow("one web page") << QStringList{"page.html"} << QStringList{"page.html"} << 0
                                  << false;
    QTest::newRow("three, the last one decides the mode")
        << QStringList{"a.txt", "page.html", "b.txt"} << QStringList{"a.txt", "page.html", "b.txt"}
        << 0 << true;
    // A missing name opens as a new, unwritten document of that name. The .css name leaves the
    // window out of text mode.
    QTest::newRow("missing: a new document of that name")
        << QStringList{"new.css"} << QStringList{"new.css"} << 0 << false;
    QTest::newRow("two missing keep their own windows")
        << QStringList{"n1.txt", "n2.txt"} << QStringList{"n1.txt", "n2.txt"} << 0 << true;
    QTest::newRow("unreadable: told, the others open")
        << QStringList{"a.txt", "locked.txt", "b.txt"} << QStringList{"a.txt", "b.txt"} << 1
        << true;
    QTest::newRow("unreadable alone leaves no window")
        << QStringList{"locked.txt"} << QStringList{} << 1 << true;
    QTest::newRow("a folder: told, the others open")
        << QStringList{"folder", "a.txt"} << QStringList{"a.txt"} << 1 << true;
}

void TestOpenFiles::commandLineOpens()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, captions);
    QFETCH(int, messages);
    QFETCH(bool, textMode);
    Fixture f;
    f.file("a.txt", "alpha");
    f.file("b.txt", "beta");
    f.file("page.html", "<p>page</p>");
    QDir().mkpath(f.env.path("folder"));
    const QString locked = f.file("locked.txt", "secret");
    // Clearing every permission bit makes the file unreadable for the rows that name locked.txt.
    QFile::setPermissions(locked, {});
    FilePermissionsApply permissions;
    QVERIFY(permissions.ok());
    // Starting in the other mode shows that each file sets it.
    optWork(f.w, textMode ? 1 : 0)->click();

    // The fixture's folder serves as the working directory, so the rows' bare names resolve inside
    // it.
    const CommandLine command = CommandLine::parse(arguments, f.env.path(""));
    // DocOpenFiles returns the number of documents it opened, which must match the expected
    // captions.
    QCOMPARE(DocOpenFiles(f.w, command.files), int(captions.size()));
    QStringList expected;
    for (const QString &name : captions)
        expected << f.env.path(name);
    QCOMPARE(f.captions(), expected);
    QCOMPARE(f.services.dialogs.messages().size(), messages);
    // With no window open the mode is not compared.
    if (!captions.isEmpty())
        QCOMPARE(f.w.isTextMode(), textMode);
    // Opening, including making a new document for a missing name, leaves no document marked
    // modified.
    for (frmDoc *doc : f.w.documents())
        QVERIFY(!doc->isModified());
}

void TestOpenFiles::newDocumentIsWrittenOnFirstSave()
{
    Fixture f;
    const QString path = f.env.path("sub/new.txt");
    QDir().mkpath(f.env.path("sub"));
    // The file does not exist yet. Its folder is made so that the first save can write it.
    QCOMPARE(DocOpenFiles(f.w, {path}), 1);
    QVERIFY(!QFile::exists(path)); // nothing is written before the user saves
    frmDoc *doc = f.active();
    // The document is named by its path rather than untitled, which is why saving needs no Save As
    // dialog.
    QVERIFY(!doc->isUntitled());
    doc->rtbText->setText("first line");
    QVERIFY(DocSave(f.w, doc));
    QCOMPARE(f.services.dialogs.count("save"), 0); // no Save As: the name is known
    QCOMPARE(TestEnv::readAll(path), QByteArray("first line"));
}

void TestOpenFiles::openingDoesNotTakeANamedEmptyWindow()
{
    // An empty file, or a new document named on the command line, is a document of its own:
    // opening another file must not load into its window and take its name.
    Fixture f;
    const QString empty = f.file("empty.txt", "");
    // Two windows are made here: one for the empty file and one for the missing name. The third
    // open must add a window rather than reuse either of them.
    QCOMPARE(DocOpenFiles(f.w, {empty, f.env.path("new.txt")}), 2);
    QVERIFY(DocOpenPath(f.w, f.file("a.txt", "alpha")));
    QCOMPARE(f.captions(), QStringList({empty, f.env.path("new.txt"), f.env.path("a.txt")}));
}

void TestOpenFiles::anOpenFileComesForward()
{
    Fixture f;
    const QString a = f.file("a.txt", "alpha");
    const QString b = f.file("b.txt", "beta");
    QCOMPARE(DocOpenFiles(f.w, {a, b}), 2);
    // The active document is b, the last one opened. Its text is changed to show that reopening a
    // leaves b's window and content alone.
    f.active()->rtbText->setText("edited");
    // Reopening a file that is already open counts as one, brings its window forward and adds no
    // window.
    QCOMPARE(DocOpenFiles(f.w, {a}), 1);
    QCOMPARE(f.captions(), QStringList({a, b}));
    QCOMPARE(f.active()->caption(), a);
    // The second window, b, still holds its unsaved edit.
    QCOMPARE(f.w.documents().at(1)->rtbText->Text(), QString("edited"));
}

void TestOpenFiles::secondStartHandsItsFilesOver()
{
    Fixture f;
    // A runtime folder of the test's own, which the second start finds through its
    // environment.
    QTemporaryDir runtime;
    // Setting the variable here reaches both this process and, through systemEnvironment below,
    // the second one. Both therefore compute the same default socket path.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    SingleInstance instance(SingleInstance::defaultSocketPath());
    // The running window must be listening on the socket before the second process starts.
    QVERIFY(f.w.serveOtherStarts(instance));
    const QString a = f.file("a.txt", "alpha");
    f.file("b.html", "<p>beta</p>");

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", f.env.path("home")); // no settings of the machine's are touched
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(f.env.path(""));
    // The second program gets one absolute name and one relative name. The relative one resolves
    // against its working directory, the fixture's folder.
    second.start(QStringLiteral(ORN_BUILD_DIR "/orntext"), {a, "b.html"});
    // The names arrive asynchronously through the socket, so the captions are polled for up to 10
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(f.captions(), QStringList({a, f.env.path("b.html")}), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 10000);
    // The second start exits normally with code 0 after handing its names over.
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(!f.w.isTextMode()); // the last one, a web page, set the mode
}

void TestOpenFiles::droppedFiles_data()
{
    // Each row gives the drop target, whether WWW mode is on, and how many documents the drop
    // opens. Zero means the drop went into the text instead.
    QTest::addColumn<QString>("target"); // "window", "editor"
    QTest::addColumn<bool>("web");
    QTest::addColumn<int>("opened");
    QTest::newRow("on the main window") << "window" << false << 2;
    QTest::newRow("on the main window in WWW mode") << "window" << true << 2;
    QTest::newRow("on the editor in Text mode") << "editor" << false << 2;
    QTest::newRow("on the editor in WWW mode: text") << "editor" << true << 0;
}

void TestOpenFiles::droppedFiles()
{
    QFETCH(QString, target);
    QFETCH(bool, web);
    QFETCH(int, opened);
    Fixture f;
    const QString one = f.file("one.txt", "one");
    const QString two = f.file("two.txt", "two");
    // This document is the drop target on the editor and the one caption ahead of any opened
    // files.
    frmDoc *doc = DocNew(f.w);
    optWork(f.w, web ? 1 : 0)->click();
    doc->rtbText->setText("x");
    // The window rows drop on the main window itself. The editor rows drop on the viewport of the
    // editor's view.
    QWidget *on =
        target == u"window" ? static_cast<QWidget *>(&f.w) : doc->rtbText->view()->viewport();

    QMimeData data;
    // Two local files and one remote URL, which must not open, plus the same two paths as plain
    // text.
    data.setUrls({QUrl::fromLocalFile(one), QUrl::fromLocalFile(two),
                  QUrl("https://example.org/not-a-file")});
    data.setText(one + u'\n' + two);
    const QPoint at = on->rect().center();
    // The drag enter event is sent and must be accepted before the drop, in the order of a real
    // drag.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &drop);
    QVERIFY(drop.isAccepted());
    // The files open once the drop is over.
    QTRY_COMPARE(f.captions().size(), 1 + opened);
    if (opened)
        QCOMPARE(f.captions().mid(1), QStringList({one, two}));
    else
        QVERIFY(doc->rtbText->Text().contains("one.txt"));
}

// Each kind from SpecialFiles::kinds() is tried on each of the four routes, giving one row per
// pair.
void TestOpenFiles::specialFilesAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("route");
    for (const QString &kind : SpecialFiles::kinds()) {
        for (const char *route : {"command line", "open dialog", "file browser", "insert"})
            QTest::addRow("%s, %s", qPrintable(kind), route) << kind << QString(route);
    }
}

void TestOpenFiles::specialFilesAreRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, route);
    Fixture f;
    QVERIFY(QDir().mkpath(f.env.path("special")));
    // SpecialFiles::make creates a file of the given kind in the folder and returns its path, or
    // an empty path on failure.
    const QString path = SpecialFiles::make(f.env.path("special"), kind);
    QVERIFY(!path.isEmpty());
    const QString a = f.file("a.txt", "alpha");
    // A FIFO would block the window, /dev/zero fill the memory: either fails here.
    const Watchdog watchdog(20000, (kind + ", " + route).toUtf8());
    if (route == u"command line") {
        // Only the ordinary file opens. The special file is skipped while the rest of the list
        // goes on.
        QCOMPARE(DocOpenFiles(f.w, {path, a}), 1);
        QCOMPARE(f.captions(), QStringList{a});
    } else if (route == u"open dialog") {
        // The scripted open dialog that DocOpen shows will answer with this path.
        f.answerFile(path);
        DocOpen(f.w);
    } else if (route == u"file browser") {
        QVERIFY(!DocOpenPath(f.w, path));
    } else {
        DocNew(f.w)->rtbText->setText("kept");
        QVERIFY(!DocInsertFile(f.w, path));
        QCOMPARE(f.active()->rtbText->Text(), QString("kept"));
        // The modified flag is cleared so the document can close without a question.
        f.active()->setModified(false);
    }
    // Every route shows exactly one message: the path followed by the same fixed text.
    QCOMPARE(f.services.dialogs.messages(), QStringList{path + QString::fromUtf8(" není soubor")});
    // Nothing opened, not even an empty window for it.
    QVERIFY(!f.captions().contains(path));
    if (route != u"insert")
        QTRY_COMPARE(f.captions().size(), route == u"command line" ? 1 : 0);
}

void TestOpenFiles::namesAreKeptAsBytes_data()
{
    // Each row gives raw argument bytes, the names parse turns into text, and the names it keeps
    // as bytes because they are not valid UTF-8.
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QList<QByteArray>>("unrepresentable");
    using Names = QList<QByteArray>;
    QTest::newRow("UTF-8 names are text")
        << Names{"k\xc5\xaf\xc5\x88.txt", "/x/./y.txt"}
        << QStringList{QString::fromUtf8("/w/kůň.txt"), "/x/y.txt"} << Names{};
    // The Latin-1 name appears twice but is kept once. Byte names are made absolute and cleaned
    // like text names, so "/x/../y/b\xff" becomes "/y/b\xff".
    QTest::newRow("Latin-1 bytes stay bytes, made absolute and clean")
        << Names{"caf\xe9.txt", "a.txt", "/x/../y/b\xff", "caf\xe9.txt"} << QStringList{"/w/a.txt"}
        << Names{"/w/caf\xe9.txt", "/y/b\xff"};
    QTest::newRow("an invalid sequence in the middle")
        << Names{"a\xc5.txt"} << QStringList{} << Names{"/w/a\xc5.txt"};
}

void TestOpenFiles::namesAreKeptAsBytes()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QStringList, files);
    QFETCH(QList<QByteArray>, unrepresentable);
    const CommandLine c = CommandLine::parse(arguments, "/w");
    QCOMPARE(int(c.action), int(CommandLine::Action::Run));
    QCOMPARE(c.files, files);
    QCOMPARE(c.unrepresentable, unrepresentable);
    // Handed to a running editor, every name goes as it came.
    QList<QByteArray> names;
    for (const QString &file : files)
        names.append(file.toUtf8());
    // names() returns the text names as UTF-8 bytes first, then the byte names unchanged.
    QCOMPARE(c.names(), names + unrepresentable);
}

void TestOpenFiles::nameNoTextHoldsIsRefused_data()
{
    QTest::addColumn<bool>("secondStart");
    QTest::newRow("on the command line") << false;
    QTest::newRow("handed over by a second start") << true;
}

void TestOpenFiles::nameNoTextHoldsIsRefused()
{
    QFETCH(bool, secondStart);
    Fixture f;
    // "café.txt" written in Latin-1, as an old program or archive leaves it.
    const QByteArray name = QFile::encodeName(f.env.path("")) + "caf\xe9.txt";
    // POSIX open takes the name as bytes, so the Latin-1 byte reaches the file system unchanged.
    // O_EXCL makes the call fail if the name already exists.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "latin", 5), 5);
    ::close(fd);
    const QString a = f.file("a.txt", "alpha");
    if (secondStart) {
        // The runtime folder and the socket serve only this row and end with the branch.
        QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        SingleInstance instance(SingleInstance::defaultSocketPath());
        QVERIFY(f.w.serveOtherStarts(instance));
        // The name reaches the program as the bytes the shell makes of it.
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", f.env.path("home"));
        second.setProcessEnvironment(env);
        second.setWorkingDirectory(f.env.path(""));
        // The shell's printf turns the octal escape into one byte. exec then runs the program
        // passed as $0 with that byte name and a.txt, so the name arrives as raw bytes.
        second.start("/bin/sh", {"-c", "exec \"$0\" \"$(printf 'caf\\351.txt')\" a.txt",
                                 QStringLiteral(ORN_BUILD_DIR "/orntext")});
        // Only a.txt opens in the running window. The refused name is reported in a single
        // message.
        QTRY_COMPARE_WITH_TIMEOUT(f.captions(), QStringList{a}, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 10000);
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE(f.services.dialogs.messages().size(), 1);
    } else {
        // Parsed from byte names, the Latin-1 name lands in unrepresentable rather than files.
        // DocRefuseNames then shows the message for it.
        const CommandLine c =
            CommandLine::parse(QList<QByteArray>{"caf\xe9.txt", "a.txt"}, f.env.path(""));
        QCOMPARE(DocOpenFiles(f.w, c.files), 1);
        DocRefuseNames(f.w, c.unrepresentable);
    }
    // No document of another name (the replacement character's) is made, and the user is
    // told which file did not open.
    QCOMPARE(f.captions(), QStringList{a});
    // The message gives the full path with the non-UTF-8 byte written as an escaped hex sequence,
    // in place of a replacement character.
    QCOMPARE(f.services.dialogs.messages(),
             QStringList{QString::fromUtf8("Soubor se nepodařilo otevřít:\n%1caf\\xE9.txt\n\n"
                                           "Jeho název není platný text v kódování systému "
                                           "(UTF-8), a program proto se souborem nemůže pracovat.")
                             .arg(f.env.path(""))});
}

QTEST_MAIN(TestOpenFiles)
#include "tst_openfiles.moc"
