/*
 * Tests FtpBrowser's browsing logic without any widgets, in two groups. The first group checks
 * that the deciding methods (activate, remotePathOf, downloadOf, uploadOf, failurePrompt) return
 * the right result and prompts and make no server call. The second group runs connect, list and
 * transfer against an FtpTestServer that serves a temporary folder. Each test gets a browser from
 * makeBrowser, which writes prompts, signals and server calls into lists that the test compares in
 * order. initTestCase starts the server once, and init rewrites the sample files and makes a new
 * local folder before every test. Data rows write "{root}" for the server's name, and expand
 * replaces it when the test runs.
 */
#include "ftp/ftpbrowser.h"
#include "support/ftptestserver.h"
#include "support/testenv.h"

#include <QDir>
#include <QQueue>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using Picture = FtpBrowser::Picture;
using Activation = FtpBrowser::Activation;
using State = FtpBrowser::State;

// The FTP window's browsing without a window: the decisions of its commands, and the commands
// against a real server on 127.0.0.1. No application with widgets runs here.
class TestFtpBrowser : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests; if the server cannot start, the whole test case is skipped.
    void initTestCase();
    // Runs before each test function, and before each data row of a data-driven test.
    void init();
    void cleanupTestCase();

    void states_data();
    void states();
    void listingFollowsTheFolder();
    void doubleClick_data();
    void doubleClick();
    void remotePathOf_data();
    void remotePathOf();
    void downloadOf_data();
    void downloadOf();
    void uploadOf_data();
    void uploadOf();
    void transfersRunTheirCommands();
    void transferStopsWhenTheFolderFails_data();
    void transferStopsWhenTheFolderFails();
    void failedDownloadRefreshesLocalFilesBeforeAsking();
    void failurePrompt_data();
    void failurePrompt();

private:
    /// A browser with recorded prompts, signals and calls: `log` holds "message: …",
    /// "question: …" and "signal: …" in order, `calls` one line per call to the server.
    struct Recorded
    {
        // The browser under test; the lambdas that makeBrowser installs capture the address of
        // this Recorded, so it must not move.
        FtpBrowser browser;
        QStringList log;
        // Holds "call" for a server call with no file, and "get name" or "put name" for a
        // transfer.
        QStringList calls;
        // Answers for questions, used in order; once the queue is empty, every question is
        // answered No.
        QQueue<bool> answers;
        // The state last sent by stateChanged; it starts at NoAccess so that a run with no steps
        // still compares equal.
        State lastState = State::NoAccess;
    };
    // Returns the Recorded on the heap, so the raw pointer captured by its lambdas stays valid for
    // as long as the test holds it.
    std::unique_ptr<Recorded> makeBrowser();
    // Opens access and logs in as the test server's user, returning connectTo's result.
    bool connectTo(Recorded &r);
    // The server's name, which the browser uses as the root of its tree once connected.
    QString root() const { return m_server->address(); }
    QString remote(const QString &name) const { return m_remote->path() + u'/' + name; }
    QString local(const QString &name) const { return m_local->path() + u'/' + name; }
    /// `text` with "{root}" as the test server's name.
    QString expand(QString text) const;

    // The folder the server serves; it is made once, and init rewrites its sample files.
    std::unique_ptr<QTemporaryDir> m_remote;
    // Replaced by init for each test, so files downloaded in one test never show up in another.
    std::unique_ptr<QTemporaryDir> m_local;
    std::unique_ptr<FtpTestServer> m_server;
};

namespace {

// Names of a listing with "/" after folders, sorted (servers list in their disk's order).
QStringList names(const QList<FtpEntry> &entries)
{
    // Folders get a trailing "/", so a folder and a file with the same name still compare
    // differently.
    QStringList out;
    for (const FtpEntry &e : entries)
        out.append(e.directory ? e.name + u'/' : e.name);
    // Sorting makes the comparison independent of the order the server lists in.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

void TestFtpBrowser::initTestCase()
{
    m_remote = std::make_unique<QTemporaryDir>();
    QString why;
    // plain returns null and fills `why` when the server cannot start; the skip message then
    // carries that reason.
    m_server = FtpTestServer::plain(m_remote->path(), &why);
    if (!m_server)
        QSKIP(qPrintable(why));
}

void TestFtpBrowser::init()
{
    // The tests rely on this tree: a.txt holding "alfa", sub/b.txt holding "beta", and an empty
    // folder named empty.
    QVERIFY(FtpTestServer::writeSampleTree(m_remote->path()));
    // Assigning the new QTemporaryDir destroys the previous one, which removes the previous test's
    // local files.
    m_local = std::make_unique<QTemporaryDir>();
}

void TestFtpBrowser::cleanupTestCase()
{
    // Stops the server after the last test.
    m_server.reset();
}

std::unique_ptr<TestFtpBrowser::Recorded> TestFtpBrowser::makeBrowser()
{
    auto r = std::make_unique<Recorded>();
    Recorded *p = r.get();
    // The first prompt records a message; the second records a question and answers it from
    // `answers`, or with No when the queue is empty.
    p->browser.setPrompts({[p](const QString &text) { p->log.append("message: " + text); },
                           [p](const QString &question) {
                               p->log.append("question: " + question);
                               return !p->answers.isEmpty() && p->answers.dequeue();
                           }});
    // Wraps each server call: it records the call, then runs it and returns its real result, so
    // the browser sees what the server actually did.
    p->browser.setCallView([p](const FtpBrowser::Call &call, const std::function<bool()> &run) {
        p->calls.append(call.file.isEmpty() ? QStringLiteral("call")
                                            : (call.upload ? "put " : "get ") + call.file);
        return run();
    });
    // The browser is given as the connection's context, so these connections go away together with
    // the browser.
    QObject::connect(&p->browser, &FtpBrowser::stateChanged, &p->browser,
                     [p](State state) { p->lastState = state; });
    QObject::connect(&p->browser, &FtpBrowser::connectionEnded, &p->browser,
                     [p] { p->log.append("signal: connectionEnded"); });
    QObject::connect(&p->browser, &FtpBrowser::accessClosed, &p->browser,
                     [p] { p->log.append("signal: accessClosed"); });
    QObject::connect(&p->browser, &FtpBrowser::localFilesChanged, &p->browser,
                     [p] { p->log.append("signal: localFilesChanged"); });
    return r;
}

bool TestFtpBrowser::connectTo(Recorded &r)
{
    // Access has to be open before connectTo makes a call, as the row "connect without access
    // makes no call" shows.
    r.browser.openAccess({});
    FtpLogin login;
    login.server = root();
    login.user = QString::fromLatin1(FtpTestServer::kUser);
    login.password = QString::fromLatin1(FtpTestServer::kPassword);
    return r.browser.connectTo(login);
}

QString TestFtpBrowser::expand(QString text) const
{
    // Replaces every "{root}" in the text, not only the first one.
    return text.replace("{root}", root());
}

void TestFtpBrowser::states_data()
{
    QTest::addColumn<QString>("steps");
    // One character per expected question: 'y' answers Yes, and any other character answers No.
    QTest::addColumn<QString>("answers"); // "y" and "n", one a question
    QTest::addColumn<State>("state");
    QTest::addColumn<QStringList>("log");
    // The number of server calls, counted through the call view.
    QTest::addColumn<int>("calls");

    // A refused login first shows the server's 530 reply, then asks whether to end the connection.
    const QStringList refused{"message: InternetConnect Extd Chyba: 530 Authentication failed.",
                              "question: InternetConnect Chyba: 12003\nUkončit spojení?"};
    QTest::newRow("nothing opened") << "" << "" << State::NoAccess << QStringList() << 0;
    // Opening access counts as one call, so "open connect" counts two.
    QTest::newRow("access opened") << "open" << "" << State::AccessOpen << QStringList() << 1;
    QTest::newRow("connect without access makes no call")
        << "connect" << "" << State::NoAccess << QStringList() << 0;
    // A blank server name is caught before any call, so only the call made by open is counted.
    QTest::newRow("connect without a server name makes no call")
        << "open noserver" << "" << State::AccessOpen
        << QStringList{"message: Prosím zadéjte serverové jméno!"} << 1;
    QTest::newRow("connected") << "open connect" << "" << State::Connected << QStringList() << 2;
    QTest::newRow("connect while connected makes no call")
        << "open connect connect" << "" << State::Connected << QStringList() << 2;
    // disconnect makes a call and signals connectionEnded, but access stays open.
    QTest::newRow("disconnect keeps access") << "open connect disconnect" << "" << State::AccessOpen
                                             << QStringList{"signal: connectionEnded"} << 3;
    QTest::newRow("close ends connection and access")
        << "open connect close" << "" << State::NoAccess
        << QStringList{"signal: connectionEnded", "signal: accessClosed"} << 3;
    QTest::newRow("close without connection")
        << "open close" << "" << State::NoAccess << QStringList{"signal: accessClosed"} << 2;
    // Answering No leaves access open, so the state goes back to AccessOpen.
    QTest::newRow("refused login, answered No")
        << "open wrong" << "n" << State::AccessOpen << refused << 2;
    // Answering Yes closes access as well, which adds one call and the accessClosed signal.
    QTest::newRow("refused login, answered Yes")
        << "open wrong" << "y" << State::NoAccess << refused + QStringList{"signal: accessClosed"}
        << 3;
    // Because access stayed open after the refusal, a later connect succeeds: open, the refused
    // login and the good login make three calls.
    QTest::newRow("refused login, then the right one")
        << "open wrong connect" << "n" << State::Connected << refused << 3;
}

void TestFtpBrowser::states()
{
    QFETCH(QString, steps);
    QFETCH(QString, answers);
    QFETCH(State, state);
    QFETCH(QStringList, log);
    QFETCH(int, calls);
    const auto r = makeBrowser();
    for (QChar answer : answers)
        r->answers.enqueue(answer == u'y');
    // Every step gets a fresh login; any step other than open, close or disconnect is a connect,
    // which includes "noserver" (blank server name) and "wrong" (bad password).
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        FtpLogin login;
        login.server = step == "noserver" ? QString() : root();
        login.user = QString::fromLatin1(FtpTestServer::kUser);
        login.password = QString::fromLatin1(step == "wrong" ? "spatne" : FtpTestServer::kPassword);
        if (step == "open")
            r->browser.openAccess({});
        else if (step == "close")
            r->browser.closeAccess();
        else if (step == "disconnect")
            r->browser.disconnect();
        else
            r->browser.connectTo(login);
    }
    QCOMPARE(r->browser.state(), state);
    // Comparing lastState as well checks that each change of state was signalled.
    QCOMPARE(r->lastState, state);
    QCOMPARE(r->log, log);
    QCOMPARE(r->calls.size(), calls);
    // The tree grows from the name connected to, and only while connected.
    QCOMPARE(r->browser.rootName(), state == State::Connected ? root() : QString());
    // No step lists a folder, so the listing stays empty in every row.
    QCOMPARE(r->browser.listing(), QList<FtpEntry>());
}

void TestFtpBrowser::listingFollowsTheFolder()
{
    const auto r = makeBrowser();
    QVERIFY(connectTo(*r));
    // An empty path lists the server's top folder, which the browser reports as "/".
    QVERIFY(r->browser.ListRemoteDir({}));
    QCOMPARE(names(r->browser.listing()), (QStringList{"a.txt", "empty/", "sub/"}));
    QCOMPARE(r->browser.currentFolder(), "/");

    // The browser is given a tree name starting with the root and keeps only the remote part as
    // its current folder.
    QVERIFY(r->browser.ListRemoteDir(root() + "/sub"));
    QCOMPARE(names(r->browser.listing()), (QStringList{"b.txt"}));
    QCOMPARE(r->browser.currentFolder(), "/sub");

    // An empty folder is told about and lists nothing.
    QVERIFY(r->browser.ListRemoteDir(root() + "/empty"));
    QCOMPARE(r->log, (QStringList{"message: Tento adresář je prázdný!"}));
    QCOMPARE(r->browser.listing(), QList<FtpEntry>());
    QCOMPARE(r->browser.currentFolder(), "/empty");

    // A folder that has gone: the last listing is forgotten and no other folder's files take
    // its place; the browser stays where it was.
    QVERIFY(r->browser.ListRemoteDir(root() + "/sub"));
    // Clearing the log leaves only the failure's prompts to compare, and the queued No keeps the
    // connection open.
    r->log.clear();
    r->answers.enqueue(false);
    QVERIFY(!r->browser.ListRemoteDir(root() + "/sub/gone"));
    QCOMPARE(r->browser.listing(), QList<FtpEntry>());
    QCOMPARE(r->browser.currentFolder(), "/sub");
    QCOMPARE(r->log.size(), 2);
    // Only the start is fixed, because the text after the 550 code comes from the server.
    QVERIFY2(r->log[0].startsWith("message: rcd Extd Chyba: 550 "), qPrintable(r->log[0]));
    QCOMPARE(r->log[1], "question: rcd Chyba: 12003\nUkončit spojení?");
    QVERIFY(r->browser.isConnected());
}

void TestFtpBrowser::doubleClick_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<Activation>("activation");
    QTest::addColumn<QStringList>("log");

    // The connection is checked first: this row does choose a node and still gets only the "not
    // connected" message.
    QTest::newRow("not connected") << false << true << Picture::Closed << Activation::Nothing
                                   << QStringList{"message: Není spojení!"};
    QTest::newRow("nothing chosen") << true << false << Picture::Closed << Activation::Nothing
                                    << QStringList{"message: žádné vybrané jméno"};
    // The node's picture alone decides the result: Closed expands, Open collapses, and Leaf and
    // Root do nothing.
    QTest::newRow("closed folder expands")
        << true << true << Picture::Closed << Activation::Expand << QStringList();
    QTest::newRow("open folder collapses")
        << true << true << Picture::Open << Activation::Collapse << QStringList();
    QTest::newRow("file does nothing")
        << true << true << Picture::Leaf << Activation::Nothing << QStringList();
    QTest::newRow("root does nothing")
        << true << true << Picture::Root << Activation::Nothing << QStringList();
}

void TestFtpBrowser::doubleClick()
{
    QFETCH(bool, connected);
    QFETCH(bool, chosen);
    QFETCH(Picture, picture);
    QFETCH(Activation, activation);
    QFETCH(QStringList, log);
    const auto r = makeBrowser();
    if (connected)
        QVERIFY(connectTo(*r));
    // Drops the calls made while connecting, so only the calls made by activate would be counted.
    r->calls.clear();
    std::optional<FtpBrowser::Node> node;
    if (chosen)
        node = FtpBrowser::Node{root() + "/sub", picture};
    QCOMPARE(r->browser.activate(node), activation);
    QCOMPARE(r->log, log);
    // Deciding asks nothing of the server.
    QCOMPARE(r->calls, QStringList());
}

void TestFtpBrowser::remotePathOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path");

    // Once connected, a leading root name is removed only when it is the whole text or is followed
    // by "/"; the root alone becomes "".
    QTest::newRow("the root") << "{root}"
                              << "";
    QTest::newRow("a folder") << "{root}/sub"
                              << "/sub";
    QTest::newRow("a folder below") << "{root}/sub/deeper/"
                                    << "/sub/deeper/";
    // "{root}x" is a different name that merely starts with the root's, so nothing is removed.
    QTest::newRow("a name that only starts like the root") << "{root}x/sub"
                                                           << "{root}x/sub";
    QTest::newRow("the root's name further on") << "/sub/{root}/b"
                                                << "/sub/{root}/b";
    QTest::newRow("a remote path") << "/sub"
                                   << "/sub";
}

void TestFtpBrowser::remotePathOf()
{
    QFETCH(QString, text);
    QFETCH(QString, path);
    const auto r = makeBrowser();
    // Before connecting there is no root name, so every text comes back unchanged.
    QCOMPARE(r->browser.remotePathOf(expand(text)), expand(text));
    QVERIFY(connectTo(*r));
    QCOMPARE(r->browser.remotePathOf(expand(text)), expand(path));
}

void TestFtpBrowser::downloadOf_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("node"); // "-" for none chosen
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<QString>("folder"); // of the transfer; "-" for none
    QTest::addColumn<QString>("remoteName");
    QTest::addColumn<QString>("localName");
    QTest::addColumn<QStringList>("log");

    // The unusable name is quoted in the message, with a control character shown as "?".
    const QString unusable("message: Jméno „%1“ ze serveru nelze použít jako jméno místního "
                           "souboru.");
    // The folder keeps its trailing "/" and still carries the root name, while the remote name is
    // only the part after the last "/".
    QTest::newRow("file in the root") << true << "{root}/a.txt" << false << "{root}/"
                                      << "a.txt"
                                      << "a.txt" << QStringList();
    QTest::newRow("file in a folder, ascii") << true << "{root}/sub/b.txt" << true << "{root}/sub/"
                                             << "b.txt"
                                             << "b.txt" << QStringList();
    // The root alone has no "/", so the folder is empty and the whole text becomes both names.
    QTest::newRow("the root itself has no folder") << true << "{root}" << false << ""
                                                   << "{root}"
                                                   << "{root}" << QStringList();
    // The remote name is sent as the server gave it, but the local name keeps only what follows
    // the last backslash, so the file stays in the local folder.
    QTest::newRow("a server name climbing out lands in the folder")
        << true << "{root}/..\\..\\back.txt" << false << "{root}/"
        << "..\\..\\back.txt"
        << "back.txt" << QStringList();
    // A name made only of dots and separators leaves no usable local name, so no job is made.
    QTest::newRow("a server name of dots only") << true << "{root}/..\\.." << false << "-" << ""
                                                << "" << QStringList{unusable.arg("..\\..")};
    QTest::newRow("a server name with a control character")
        << true << "{root}/tab\there.txt" << false << "-" << "" << ""
        << QStringList{unusable.arg("tab?here.txt")};
    QTest::newRow("nothing chosen") << true << "-" << false << "-" << "" << ""
                                    << QStringList{"message: Prosím vyberte položku GET (získat)!"};
    QTest::newRow("not connected") << false << "{root}/a.txt" << false << "-" << "" << ""
                                   << QStringList{"message: Není spojení"};
}

void TestFtpBrowser::downloadOf()
{
    QFETCH(bool, connected);
    QFETCH(QString, node);
    QFETCH(bool, ascii);
    QFETCH(QString, folder);
    QFETCH(QString, remoteName);
    QFETCH(QString, localName);
    QFETCH(QStringList, log);
    const auto r = makeBrowser();
    if (connected)
        QVERIFY(connectTo(*r));
    r->calls.clear();
    // The type is set before downloadOf so the job carries Ascii; without this call the job is
    // expected to be Binary.
    if (ascii)
        r->browser.setTransferType(FtpTransferType::Ascii);
    std::optional<FtpBrowser::Node> chosen;
    if (node != "-")
        chosen = FtpBrowser::Node{expand(node), Picture::Leaf};
    const auto job = r->browser.downloadOf(chosen, m_local->path());
    QCOMPARE(r->log, log);
    // Building a job asks nothing of the server.
    QCOMPARE(r->calls, QStringList());
    if (folder == "-") {
        QVERIFY(!job);
        return;
    }
    QVERIFY(job);
    FtpBrowser::Transfer expected;
    expected.direction = FtpBrowser::Transfer::Direction::Get;
    expected.folder = expand(folder);
    expected.remoteName = expand(remoteName);
    // The local path is the local folder joined with the cleaned local name, e.g. "…/back.txt" for
    // "..\\..\\back.txt".
    expected.localPath = local(expand(localName));
    expected.shownName = expand(localName);
    expected.type = ascii ? FtpTransferType::Ascii : FtpTransferType::Binary;
    QCOMPARE(*job, expected);
}

void TestFtpBrowser::uploadOf_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("node"); // "-" for none chosen
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder"); // of the transfer; "-" for none
    QTest::addColumn<QStringList>("log");

    const QString chooseFolder("message: Prosím vyberte si adresář, který bude přenesen (PUT)!");
    // An upload's folder is the remote path of the chosen folder node; the root gives a backslash
    // rather than "".
    QTest::newRow("into the root, whose folder is a backslash")
        << true << "{root}" << Picture::Root << "nový.htm"
        << "\\" << QStringList();
    QTest::newRow("into a closed folder") << true << "{root}/sub" << Picture::Closed << "nový.htm"
                                          << "/sub" << QStringList();
    QTest::newRow("into an open folder")
        << true << "{root}/sub/deeper" << Picture::Open << "nový.htm"
        << "/sub/deeper" << QStringList();
    // A file cannot be the target of an upload, so the same message as for no choice at all is
    // shown.
    QTest::newRow("onto a file") << true << "{root}/a.txt" << Picture::Leaf << "nový.htm"
                                 << "-" << QStringList{chooseFolder};
    QTest::newRow("nothing chosen") << true << "-" << Picture::Closed << "nový.htm"
                                    << "-" << QStringList{chooseFolder};
    QTest::newRow("no local file")
        << true << "{root}/sub" << Picture::Closed << ""
        << "-" << QStringList{"message: Prosím vyberte si místní soubor, který bude přenesen"};
    // Without a connection no message is shown and no job is made.
    QTest::newRow("not connected says nothing")
        << false << "{root}/sub" << Picture::Closed << "nový.htm"
        << "-" << QStringList();
}

void TestFtpBrowser::uploadOf()
{
    QFETCH(bool, connected);
    QFETCH(QString, node);
    QFETCH(Picture, picture);
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QFETCH(QStringList, log);
    const auto r = makeBrowser();
    if (connected)
        QVERIFY(connectTo(*r));
    r->calls.clear();
    std::optional<FtpBrowser::Node> chosen;
    if (node != "-")
        chosen = FtpBrowser::Node{expand(node), picture};
    const auto job = r->browser.uploadOf(chosen, m_local->path(), file);
    QCOMPARE(r->log, log);
    QCOMPARE(r->calls, QStringList());
    if (folder == "-") {
        QVERIFY(!job);
        return;
    }
    QVERIFY(job);
    FtpBrowser::Transfer expected;
    expected.direction = FtpBrowser::Transfer::Direction::Put;
    // Compared as written, because the expected folders never contain the root name.
    expected.folder = folder;
    expected.remoteName = file;
    expected.localPath = local(file);
    expected.shownName = file;
    QCOMPARE(*job, expected);
}

void TestFtpBrowser::transfersRunTheirCommands()
{
    const auto r = makeBrowser();
    QVERIFY(connectTo(*r));
    r->calls.clear();
    // The node is given only its name; downloadOf makes the job from that path.
    const auto download =
        r->browser.downloadOf(FtpBrowser::Node{root() + "/sub/b.txt"}, m_local->path());
    QVERIFY(download);
    // transfer first changes to the job's folder, which is why the current folder becomes "/sub".
    QVERIFY(r->browser.transfer(*download));
    QCOMPARE(TestEnv::readAll(local("b.txt")), QByteArray("beta"));
    QCOMPARE(r->browser.currentFolder(), "/sub");

    // The type chosen when the upload was made goes with it.
    QVERIFY(TestEnv::writeAll(local("řádky.txt"), "x\r\ny\n"));
    // Ascii is set before uploadOf and Binary right after it; the line endings are still converted
    // ("x\r\ny\n" becomes "x\ny\n"), which shows the job kept the type it was made with.
    r->browser.setTransferType(FtpTransferType::Ascii);
    const auto upload =
        r->browser.uploadOf(FtpBrowser::Node{root(), Picture::Root}, m_local->path(), "řádky.txt");
    QVERIFY(upload);
    r->browser.setTransferType(FtpTransferType::Binary);
    QVERIFY(r->browser.transfer(*upload));
    QCOMPARE(TestEnv::readAll(remote("řádky.txt")), QByteArray("x\ny\n"));
    // Changing to the root's backslash folder leaves "/" as the current folder.
    QCOMPARE(r->browser.currentFolder(), "/");

    // Only the download signals a change to the local files; the upload does not.
    QCOMPARE(r->log, (QStringList{"signal: localFilesChanged"}));
    // Each transfer makes a plain call, the change of folder, before its get or put.
    QCOMPARE(r->calls, (QStringList{"call", "get b.txt", "call", "put řádky.txt"}));
}

void TestFtpBrowser::transferStopsWhenTheFolderFails_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("calls");

    // The root's job has an empty folder, so transfer stops with a message before making any call.
    QTest::newRow("download of the root, which has no folder")
        << false << "{root}" << QStringList{"message: Prosím zadejte adresář na CD"}
        << QStringList();
    // Only the failed change of folder is called; no get or put follows it.
    QTest::newRow("download from a folder that has gone")
        << false << "{root}/gone/a.txt"
        << QStringList{"message: rcd Extd Chyba: 550 No such file or directory.",
                       "question: rcd Chyba: 12003\nUkončit spojení?"}
        << QStringList{"call"};
    QTest::newRow("upload into a folder that has gone")
        << true << "{root}/gone"
        << QStringList{"message: rcd Extd Chyba: 550 No such file or directory.",
                       "question: rcd Chyba: 12003\nUkončit spojení?"}
        << QStringList{"call"};
}

void TestFtpBrowser::transferStopsWhenTheFolderFails()
{
    QFETCH(bool, upload);
    QFETCH(QString, node);
    QFETCH(QStringList, log);
    QFETCH(QStringList, calls);
    // The local a.txt is both the file an upload would send and the file a download of a.txt would
    // overwrite, so the check at the end covers both directions.
    QVERIFY(TestEnv::writeAll(local("a.txt"), "the local file"));
    const auto r = makeBrowser();
    QVERIFY(connectTo(*r));
    r->calls.clear();
    // Answering No keeps the connection open, which the last check relies on.
    r->answers.enqueue(false);
    // Uploads target a closed folder and downloads a file, matching what uploadOf and downloadOf
    // accept.
    const FtpBrowser::Node chosen{expand(node), upload ? Picture::Closed : Picture::Leaf};
    const auto job = upload ? r->browser.uploadOf(chosen, m_local->path(), "a.txt")
                            : r->browser.downloadOf(chosen, m_local->path());
    // The job is made even though the folder is missing; the failure only appears when transfer
    // runs.
    QVERIFY(job);
    QVERIFY(!r->browser.transfer(*job));
    QCOMPARE(r->log, log);
    QCOMPARE(r->calls, calls);
    // Nothing moved from or into another folder.
    QCOMPARE(TestEnv::readAll(local("a.txt")), QByteArray("the local file"));
    QCOMPARE(TestEnv::readAll(remote("a.txt")), QByteArray("alfa"));
    QVERIFY(r->browser.isConnected());
}

void TestFtpBrowser::failedDownloadRefreshesLocalFilesBeforeAsking()
{
    const auto r = makeBrowser();
    QVERIFY(connectTo(*r));
    // Answering Yes ends the connection, and access too.
    r->answers.enqueue(true);
    const auto job =
        r->browser.downloadOf(FtpBrowser::Node{root() + "/missing.txt"}, m_local->path());
    QVERIFY(job);
    QVERIFY(!r->browser.transfer(*job));
    // localFilesChanged comes before the error message, so the local files are refreshed before
    // the question is asked; after the Yes, connectionEnded and accessClosed follow.
    QCOMPARE(r->log,
             (QStringList{"signal: localFilesChanged",
                          "message: FtpGetFile Extd Chyba: 550 /missing.txt is not retrievable.",
                          "question: FtpGetFile Chyba: 12003\nUkončit spojení?",
                          "signal: connectionEnded", "signal: accessClosed"}));
    QCOMPARE(r->browser.state(), State::NoAccess);
    // Hidden files are included, so no partial or temporary download is left in the local folder.
    QCOMPARE(QDir(m_local->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestFtpBrowser::failurePrompt_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message"); // "-" for no prompt at all
    QTest::addColumn<QString>("question");

    // This code gives no prompt at all.
    QTest::newRow("cancelled by the user") << 12017 << "" << "-" << "";
    // Only this code turns the server's response code and text into a message; the question names
    // the function and the code.
    QTest::newRow("refused by the server")
        << 12003 << "" << "FtpPutFile Extd Chyba: 553 Not allowed."
        << "FtpPutFile Chyba: 12003\nUkončit spojení?";
    // Other codes get an empty message and only the question.
    QTest::newRow("connection broke off") << 12030 << "" << ""
                                          << "FtpPutFile Chyba: 12030\nUkončit spojení?";
    // The reason is placed between the code and "Ukončit spojení?" only for 12157, and only when
    // it is not empty.
    QTest::newRow("TLS failure says why")
        << 12157 << "certifikát serveru vypršel" << ""
        << "FtpPutFile Chyba: 12157\ncertifikát serveru vypršel\nUkončit spojení?";
    QTest::newRow("TLS failure without a reason")
        << 12157 << "" << "" << "FtpPutFile Chyba: 12157\nUkončit spojení?";
    // Each control character becomes "?": "\r\n" turns into two, and the escape character into
    // one.
    QTest::newRow("reason with control characters stays one line")
        << 12157 << "bad\r\nname\x1b[0m" << ""
        << "FtpPutFile Chyba: 12157\nbad??name?[0m\nUkončit spojení?";
    // A reason given with code 12029 is left out.
    QTest::newRow("reason of another failure is not shown")
        << 12029 << "leftover" << "" << "FtpPutFile Chyba: 12029\nUkončit spojení?";
}

void TestFtpBrowser::failurePrompt()
{
    QFETCH(int, code);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    QFETCH(QString, question);
    FtpBrowser::Failure failure;
    failure.code = code;
    failure.function = QStringLiteral("FtpPutFile");
    // The response code and text are set in every row, but only the 12003 row shows them.
    failure.responseCode = 553;
    failure.responseText = QStringLiteral("Not allowed.");
    failure.reason = reason;
    // A static function: no browser and no server are needed to build a prompt.
    const auto prompt = FtpBrowser::failurePrompt(failure);
    if (message == "-") {
        QVERIFY(!prompt);
        return;
    }
    QVERIFY(prompt);
    QCOMPARE(prompt->message, message);
    QCOMPARE(prompt->question, question);
}

// Runs the tests with a core application and no widgets.
QTEST_GUILESS_MAIN(TestFtpBrowser)
#include "tst_ftpbrowser.moc"
