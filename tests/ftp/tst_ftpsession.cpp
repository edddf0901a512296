/*
 * Integration tests drive FtpSession against live servers started by FtpTestServer: one shared
 * plain server for most tests, plus per-test TLS, idle-timeout or scripted fault servers, each
 * test skipped with the server's reason when its server can't start. init rewrites the sample tree
 * in the served folder and gives every test a fresh local folder, so tests may change either side
 * freely. Checks cover the session's error, the server's reply code and text, the bytes on disk on
 * both sides, and that no .orn-ftp-* files remain locally. connectTo opens the session only when
 * needed and logs in as the test user.
 */
#include "ftp/ftpsession.h"
#include "ftp/ftpworker.h"
#include "support/ftptestserver.h"
#include "support/testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

// The FTP session against real servers on 127.0.0.1: pyftpdlib for plain FTP and FTPS, and
// small scripted servers for the faults.
class TestFtpSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void login_data();
    void login();
    void listsFoldersAndStaysOnFailedChange();
    void emptyFolderListsNothing();
    void getOverwritesLocalFile();
    void getReplacesLinkNotItsTarget();
    void getRefusesNamesThatAreNotPlain_data();
    void getRefusesNamesThatAreNotPlain();
    void putIntoSubfolder();
    void transferTypes_data();
    void transferTypes();
    void activeMode();
    void gatewayGetsServerInUserName();
    void tlsNeedsTrustedCertificate();
    void tlsTransfersAreByteExact();
    void droppedConnectionKeepsOldFile();
    void cancelStopsTransferAndKeepsOldFile();
    void silentServerDoesNotHoldTheClose();
    void idleConnectionEndedByServerIsRenewed_data();
    void idleConnectionEndedByServerIsRenewed();
    void renewalThatFailsIsReported();

private:
    bool connectTo(FtpSession &session, const QString &address, const QString &password,
                   const QString &caFile = {}, bool tls = false, bool passive = true);
    // m_remote is the folder the server serves, so remote() reaches server files straight on disk
    // to seed downloads and check uploads.
    QString remote(const QString &name) const { return m_remote->path() + u'/' + name; }
    QString local(const QString &name) const { return m_local->path() + u'/' + name; }
    QStringList localLeftovers() const;

    // m_remote and m_server live for the whole test case; m_local is replaced in each init.
    std::unique_ptr<QTemporaryDir> m_remote;
    std::unique_ptr<QTemporaryDir> m_local;
    std::unique_ptr<FtpTestServer> m_server;
};

namespace {

// Names and folder marks of a listing, sorted (the server lists in its disk's order).
QStringList names(const std::optional<QList<FtpEntry>> &entries)
{
    QStringList result;
    for (const FtpEntry &e : entries.value_or(QList<FtpEntry>{}))
        result.append(e.directory ? e.name + u'/' : e.name);
    std::sort(result.begin(), result.end());
    return result;
}

// Eight bytes mixing CRLF, a bare LF and a NUL; the explicit length keeps the NUL and the final d,
// which the C string alone would cut off.
const QByteArray kMixed("a\r\nb\nc\0d", 8);

// How long the idle test servers let a control connection wait for a command, and how long a
// test stays idle so that the server has ended it for sure.
constexpr double kIdleSeconds = 1;
// 2500 ms against a 1 s server limit leaves margin for the server to notice the idle connection
// and end it.
constexpr int kIdleWaitMs = 2500;

} // namespace

void TestFtpSession::initTestCase()
{
    m_remote = std::make_unique<QTemporaryDir>();
    QString why;
    // Without this server no test can run, so the whole case is skipped with the reason it gives.
    m_server = FtpTestServer::plain(m_remote->path(), &why);
    if (!m_server)
        QSKIP(qPrintable(why));
}

// Every test starts from the same server folder and an empty local one.
void TestFtpSession::init()
{
    // Rewritten before each test so that uploads or changes from earlier tests don't leak; tests
    // rely on a.txt holding "alfa", sub/b.txt holding "beta" and an empty folder.
    QVERIFY(FtpTestServer::writeSampleTree(m_remote->path()));
    m_local = std::make_unique<QTemporaryDir>();
}

void TestFtpSession::cleanupTestCase()
{
    m_server.reset();
}

bool TestFtpSession::connectTo(FtpSession &session, const QString &address, const QString &password,
                               const QString &caFile, bool tls, bool passive)
{
    // open() is called only for a session not yet open, so one session can go through several
    // connect attempts in a row.
    if (!session.isOpen() && !session.open())
        return false;
    FtpLogin login;
    login.server = address;
    login.user = QString::fromLatin1(FtpTestServer::kUser);
    login.password = password;
    login.caFile = caFile;
    login.tls = tls;
    login.passive = passive;
    return session.connect(login);
}

QStringList TestFtpSession::localLeftovers() const
{
    // Hidden files left in the local folder that match .orn-ftp-*; every transfer test expects
    // none, whether the transfer succeeded, failed or was cancelled.
    return QDir(m_local->path()).entryList({".orn-ftp-*"}, QDir::Files | QDir::Hidden);
}

void TestFtpSession::login_data()
{
    QTest::addColumn<QString>("server"); // "" for the test server
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("reply");

    const QString right = QString::fromLatin1(FtpTestServer::kPassword);
    // A refused password gives the server's 530 with its text; failures with no server reply
    // (session not opened, nothing listening on port 1, user or path in the server field, a port
    // above 65535) report reply 0.
    QTest::newRow("right password") << "" << right << true << 0 << 0;
    QTest::newRow("wrong password") << ""
                                    << "spatne" << true << 12003 << 530;
    QTest::newRow("no internet access opened") << "" << right << false << 12019 << 0;
    QTest::newRow("nobody listens") << "127.0.0.1:1" << right << true << 12029 << 0;
    QTest::newRow("user and path in the server field")
        << "evil@127.0.0.1/x" << right << true << 12005 << 0;
    QTest::newRow("port out of range") << "127.0.0.1:70000" << right << true << 12005 << 0;
}

void TestFtpSession::login()
{
    QFETCH(QString, server);
    QFETCH(QString, password);
    QFETCH(bool, open);
    QFETCH(int, error);
    QFETCH(int, reply);

    FtpSession session;
    // The "no internet access opened" row leaves the session unopened, so connect must fail by
    // itself.
    if (open)
        QVERIFY(session.open());
    FtpLogin login;
    login.server = server.isEmpty() ? m_server->address() : server;
    login.user = QString::fromLatin1(FtpTestServer::kUser);
    login.password = password;
    QCOMPARE(session.connect(login), error == 0);
    QCOMPARE(session.isConnected(), error == 0);
    QCOMPARE(session.lastError(), error);
    if (error != 0)
        QCOMPARE(session.lastResponseCode(), reply);
    if (reply == 530)
        QVERIFY(!session.lastResponseText().isEmpty());
}

void TestFtpSession::listsFoldersAndStaysOnFailedChange()
{
    FtpSession session;
    QVERIFY(connectTo(session, m_server->address(), FtpTestServer::kPassword));
    QCOMPARE(names(session.list()), (QStringList{"a.txt", "empty/", "sub/"}));
    QVERIFY(session.changeDirectory("/sub"));
    QCOMPARE(session.currentDirectory(), "/sub");
    QCOMPARE(names(session.list()), (QStringList{"b.txt"}));

    // A failed change keeps the old folder, both in currentDirectory and for the next listing.
    QVERIFY(!session.changeDirectory("/missing"));
    QCOMPARE(session.lastError(), 12003);
    QCOMPARE(session.lastResponseCode(), 550);
    QCOMPARE(session.currentDirectory(), "/sub");
    QCOMPARE(names(session.list()), (QStringList{"b.txt"}));

    // "\" and "/" are both the login folder.
    QVERIFY(session.changeDirectory("\\"));
    QCOMPARE(names(session.list()), (QStringList{"a.txt", "empty/", "sub/"}));
}

void TestFtpSession::emptyFolderListsNothing()
{
    FtpSession session;
    QVERIFY(connectTo(session, m_server->address(), FtpTestServer::kPassword));
    QVERIFY(session.changeDirectory("/empty"));
    const std::optional<QList<FtpEntry>> entries = session.list();
    QVERIFY(entries.has_value());
    QVERIFY(entries->isEmpty());
}

void TestFtpSession::getOverwritesLocalFile()
{
    // The old local text is longer than "alfa", so getting exactly "alfa" back shows the file was
    // replaced, with no tail of the old text left over.
    QVERIFY(TestEnv::writeAll(local("a.txt"), "an older and longer text"));
    FtpSession session;
    QVERIFY(connectTo(session, m_server->address(), FtpTestServer::kPassword));
    QVERIFY(session.get("a.txt", local("a.txt"), FtpTransferType::Binary));
    QCOMPARE(TestEnv::readAll(local("a.txt")), QByteArray("alfa"));
    QCOMPARE(localLeftovers(), QStringList());

    // A missing remote file creates no local file and no leftover.
    QVERIFY(!session.get("nothing.txt", local("nothing.txt"), FtpTransferType::Binary));
    QCOMPARE(session.lastError(), 12003);
    QCOMPARE(session.lastResponseCode(), 550);
    QVERIFY(!QFileInfo::exists(local("nothing.txt")));
    QCOMPARE(localLeftovers(), QStringList());
}

void TestFtpSession::getReplacesLinkNotItsTarget()
{
    QTemporaryDir outside;
    const QString target = outside.path() + "/precious.txt";
    QVERIFY(TestEnv::writeAll(target, "keep me"));
    // local a.txt becomes a link to a file outside the local folder; the download must replace the
    // link with a regular file and leave its target as it was.
    QVERIFY(QFile::link(target, local("a.txt")));
    FtpSession session;
    QVERIFY(connectTo(session, m_server->address(), FtpTestServer::kPassword));
    QVERIFY(session.get("a.txt", local("a.txt"), FtpTransferType::Binary));
    QCOMPARE(TestEnv::readAll(target), QByteArray("keep me"));
    QVERIFY(!QFileInfo(local("a.txt")).isSymLink());
    QCOMPARE(TestEnv::readAll(local("a.txt")), QByteArray("alfa"));
}

void TestFtpSession::getRefusesNamesThatAreNotPlain_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("path") << "../a.txt";
    QTest::newRow("line break") << "a.txt\r\nDELE a.txt";
    QTest::newRow("empty") << "";
}

void TestFtpSession::getRefusesNamesThatAreNotPlain()
{
    QFETCH(QString, name);
    FtpSession session;
    QVERIFY(connectTo(session, m_server->address(), FtpTestServer::kPassword));
    // Such names fail with error 87: nothing appears locally, and remote a.txt still exists, so
    // the DELE smuggled after the line break never ran.
    QVERIFY(!session.get(name, local("x"), FtpTransferType::Binary));
    QCOMPARE(session.lastError(), 87);
    QCOMPARE(
        QDir(m_local->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
    QVERIFY(QFileInfo::exists(remote("a.txt")));
}

void TestFtpSession::putIntoSubfolder()
{
    QVERIFY(TestEnv::writeAll(local("new.htm"), "<P>nový</P>"));
    FtpSession session;
    QVERIFY(connectTo(session, m_server->address(), FtpTestServer::kPassword));
    QVERIFY(session.changeDirectory("/sub"));
    QVERIFY(session.put(local("new.htm"), "new.htm", FtpTransferType::Binary));
    QCOMPARE(TestEnv::readAll(remote("sub/new.htm")), QByteArray("<P>nový</P>"));
    QCOMPARE(names(session.list()), (QStringList{"b.txt", "new.htm"}));

    QVERIFY(!session.put(local("missing.htm"), "missing.htm", FtpTransferType::Binary));
    QCOMPARE(session.lastError(), 2);
}

void TestFtpSession::transferTypes_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("arrives");

    // Binary moves the bytes as they are; ASCII sends lines as CR LF (the client adds the
    // CR an LF lacks) and the server stores them with its own LF; a download in ASCII keeps
    // the CR LF the server sends.
    QTest::newRow("upload binary") << true << 2 << kMixed;
    QTest::newRow("download binary") << false << 2 << kMixed;
    // kMixed uploads in ASCII as "a\nb\nc\0d" (7 bytes) and downloads as "a\r\nb\r\nc\0d" (9): the
    // bare LF after b gains a CR, and the NUL passes untouched.
    QTest::newRow("upload ascii") << true << 1 << QByteArray("a\nb\nc\0d", 7);
    QTest::newRow("download ascii") << false << 1 << QByteArray("a\r\nb\r\nc\0d", 9);
}

void TestFtpSession::transferTypes()
{
    QFETCH(bool, upload);
    QFETCH(int, type);
    QFETCH(QByteArray, arrives);

    // The source goes on the side the transfer reads from; type carries the FtpTransferType value,
    // 2 for the binary rows and 1 for the ASCII ones.
    QVERIFY(TestEnv::writeAll(upload ? local("mixed.bin") : remote("mixed.bin"), kMixed));
    FtpSession session;
    QVERIFY(connectTo(session, m_server->address(), FtpTestServer::kPassword));
    if (upload)
        QVERIFY(session.put(local("mixed.bin"), "mixed.bin", FtpTransferType(type)));
    else
        QVERIFY(session.get("mixed.bin", local("mixed.bin"), FtpTransferType(type)));
    QCOMPARE(TestEnv::readAll(upload ? remote("mixed.bin") : local("mixed.bin")), arrives);
    // The type is set for every transfer: a binary one after an ASCII one is exact again.
    QVERIFY(session.get("mixed.bin", local("again.bin"), FtpTransferType::Binary));
    QCOMPARE(TestEnv::readAll(local("again.bin")), TestEnv::readAll(remote("mixed.bin")));
}

void TestFtpSession::activeMode()
{
    FtpSession session;
    // passive = false selects active mode, where the data connection is opened from the server to
    // the client; listing and download must still work.
    QVERIFY(connectTo(session, m_server->address(), FtpTestServer::kPassword, {}, false, false));
    QCOMPARE(names(session.list()), (QStringList{"a.txt", "empty/", "sub/"}));
    QVERIFY(session.get("a.txt", local("a.txt"), FtpTransferType::Binary));
    QCOMPARE(TestEnv::readAll(local("a.txt")), QByteArray("alfa"));
}

void TestFtpSession::gatewayGetsServerInUserName()
{
    QString why;
    // open() with an address makes that server the gateway; its reply naming ftp.example.cz:2121
    // shows that the target server and port were passed on to it.
    const auto gateway = FtpTestServer::scripted("hostile", "/dev/null", &why);
    if (!gateway)
        QSKIP(qPrintable(why));
    FtpSession session;
    QVERIFY(session.open(gateway->address()));
    FtpLogin login;
    login.server = "ftp.example.cz:2121";
    login.user = "tester";
    QVERIFY(!session.connect(login));
    QCOMPARE(session.lastError(), 12003);
    QCOMPARE(session.lastResponseText(), "no route to ftp.example.cz:2121");
}

void TestFtpSession::tlsNeedsTrustedCertificate()
{
    QTemporaryDir certs;
    QString why;
    const auto tls = FtpTestServer::tls(m_remote->path(), certs.path(), &why);
    if (!tls)
        QSKIP(qPrintable(why));

    FtpSession session;
    // One session goes through four refused logins: no CA file for a self-signed certificate, an
    // unreadable CA file, a wrong password over trusted TLS, and a plain login to the TLS server.
    QVERIFY(!connectTo(session, tls->address(), FtpTestServer::kPassword, {}, true));
    QCOMPARE(session.lastError(), 12157);
    QCOMPARE(session.lastErrorReason(),
             "certifikát serveru není důvěryhodný (podepsaný sám sebou)");
    QVERIFY(!connectTo(session, tls->address(), FtpTestServer::kPassword,
                       certs.path() + "/none.pem", true));
    QCOMPARE(session.lastError(), 12157);
    QCOMPARE(session.lastErrorReason(), "soubor s důvěryhodnými certifikáty nelze přečíst");
    QVERIFY(!connectTo(session, tls->address(), "spatne", tls->caFile(), true));
    QCOMPARE(session.lastError(), 12003);
    QCOMPARE(session.lastResponseCode(), 530);
    // The reason is empty for the 530 case, so a TLS reason from the previous attempt doesn't
    // linger.
    QCOMPARE(session.lastErrorReason(), QString());
    // A plain login to a server that demands TLS is refused by the server.
    QVERIFY(!connectTo(session, tls->address(), FtpTestServer::kPassword));
    QCOMPARE(session.lastError(), 12003);
}

void TestFtpSession::tlsTransfersAreByteExact()
{
    QTemporaryDir certs;
    QString why;
    const auto tls = FtpTestServer::tls(m_remote->path(), certs.path(), &why);
    if (!tls)
        QSKIP(qPrintable(why));

    QVERIFY(TestEnv::writeAll(local("mixed.bin"), kMixed));
    FtpSession session;
    // Binary transfers over TLS must return kMixed unchanged both ways, NUL and bare LF included.
    QVERIFY(connectTo(session, tls->address(), FtpTestServer::kPassword, tls->caFile(), true));
    QCOMPARE(names(session.list()), (QStringList{"a.txt", "empty/", "sub/"}));
    QVERIFY(session.changeDirectory("/sub"));
    QVERIFY(session.put(local("mixed.bin"), "mixed.bin", FtpTransferType::Binary));
    QCOMPARE(TestEnv::readAll(remote("sub/mixed.bin")), kMixed);
    QVERIFY(session.get("mixed.bin", local("back.bin"), FtpTransferType::Binary));
    QCOMPARE(TestEnv::readAll(local("back.bin")), kMixed);
}

void TestFtpSession::droppedConnectionKeepsOldFile()
{
    QString why;
    // The drop script breaks the download off; the error must be 12030, and the old local file
    // stays as it was.
    const auto drop = FtpTestServer::scripted("drop", "1000000", &why);
    if (!drop)
        QSKIP(qPrintable(why));
    QVERIFY(TestEnv::writeAll(local("big.bin"), "the old file"));
    FtpSession session;
    QVERIFY(connectTo(session, drop->address(), "any"));
    QVERIFY(!session.get("big.bin", local("big.bin"), FtpTransferType::Binary));
    QCOMPARE(session.lastError(), 12030);
    QCOMPARE(TestEnv::readAll(local("big.bin")), QByteArray("the old file"));
    QCOMPARE(localLeftovers(), QStringList());
}

void TestFtpSession::cancelStopsTransferAndKeepsOldFile()
{
    QString why;
    const auto slow = FtpTestServer::scripted("slow", {}, &why);
    if (!slow)
        QSKIP(qPrintable(why));
    QVERIFY(TestEnv::writeAll(local("endless.bin"), "the old file"));
    FtpSession session;
    QVERIFY(connectTo(session, slow->address(), "any"));
    // The poll timer fires while worker.run is underway, so progress can be watched and the
    // command cancelled from this thread.
    FtpWorker worker(session);
    // Cancel once data flows (or after a long wait, so that the test ends either way).
    qint64 seen = 0;
    QElapsedTimer clock;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        seen = session.progress().done;
        if (seen > 0 || clock.elapsed() > 20000) {
            poll.stop();
            // The clock restarts at the cancel, so the later check measures only how long the
            // transfer took to stop, under 3000 ms.
            clock.restart();
            worker.cancel();
        }
    });
    clock.start();
    poll.start(20);
    QVERIFY(!worker.run([&](FtpSession &s) {
        return s.get("endless.bin", local("endless.bin"), FtpTransferType::Binary);
    }));
    QVERIFY(seen > 0);
    QVERIFY2(clock.elapsed() < 3000, "the transfer went on after the cancel");
    // A cancelled download fails with 12017, keeps the old file and leaves no leftovers.
    QCOMPARE(session.lastError(), 12017);
    QCOMPARE(TestEnv::readAll(local("endless.bin")), QByteArray("the old file"));
    QCOMPARE(localLeftovers(), QStringList());
}

void TestFtpSession::silentServerDoesNotHoldTheClose()
{
    QString why;
    // The slow script keeps quiet, so disconnect and close must each give up within 10 s instead
    // of waiting for the server's answer.
    const auto silent = FtpTestServer::scripted("slow", {}, &why);
    if (!silent)
        QSKIP(qPrintable(why));
    FtpSession session;
    QVERIFY(connectTo(session, silent->address(), "any"));
    QElapsedTimer clock;
    clock.start();
    session.disconnect();
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!session.isConnected());
    // After disconnect the same session can log in again, and close is then timed on its own.
    QVERIFY(connectTo(session, silent->address(), "any"));
    clock.restart();
    session.close();
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
}

void TestFtpSession::idleConnectionEndedByServerIsRenewed_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");

    // Each command is the first after the server ended the connection, in the folder "/sub"
    // that the session was in.
    QTest::newRow("list") << false << "list"
                          << "b.txt";
    QTest::newRow("change folder, relative") << false << "cd ../empty"
                                             << "/empty";
    QTest::newRow("download") << false << "get"
                              << "beta";
    QTest::newRow("upload") << false << "put"
                            << "nové";
    QTest::newRow("list over TLS") << true << "list"
                                   << "b.txt";
}

void TestFtpSession::idleConnectionEndedByServerIsRenewed()
{
    QFETCH(bool, tls);
    QFETCH(QString, command);
    QFETCH(QString, expected);

    QTemporaryDir certs;
    QString why;
    // These servers end a control connection that stays idle longer than kIdleSeconds.
    const auto server = tls ? FtpTestServer::tls(m_remote->path(), certs.path(), &why, kIdleSeconds)
                            : FtpTestServer::plain(m_remote->path(), &why, kIdleSeconds);
    if (!server)
        QSKIP(qPrintable(why));
    QVERIFY(TestEnv::writeAll(local("new.txt"), "nové"));
    FtpSession session;
    QVERIFY(connectTo(session, server->address(), FtpTestServer::kPassword, server->caFile(), tls));
    QVERIFY(session.changeDirectory("/sub"));
    // A listing leaves curl's connection as the window leaves it: curl takes it up again
    // without noticing that the server has ended it.
    QCOMPARE(names(session.list()), (QStringList{"b.txt"}));
    // Idle past the server's limit, so the next command finds its connection already ended.
    QTest::qWait(kIdleWaitMs);

    QString got;
    bool ok = false;
    if (command == "list") {
        const std::optional<QList<FtpEntry>> entries = session.list();
        ok = entries.has_value();
        got = names(entries).join(u' ');
    } else if (command.startsWith("cd ")) {
        ok = session.changeDirectory(command.mid(3));
        got = session.currentDirectory();
    } else if (command == "get") {
        ok = session.get("b.txt", local("b.txt"), FtpTransferType::Binary);
        got = QString::fromUtf8(TestEnv::readAll(local("b.txt")));
    } else if (command == "put") {
        ok = session.put(local("new.txt"), "new.txt", FtpTransferType::Binary);
        got = QString::fromUtf8(TestEnv::readAll(remote("sub/new.txt")));
    }
    // On failure the message shows the error, the reply code and the reply text.
    QVERIFY2(ok, qPrintable(QStringLiteral("%1 %2 %3")
                                .arg(session.lastError())
                                .arg(session.lastResponseCode())
                                .arg(session.lastResponseText())));
    QCOMPARE(got, expected);
    // The renewed connection stays logged in after the command.
    QVERIFY(session.isConnected());
    QCOMPARE(localLeftovers(), QStringList());
}

void TestFtpSession::renewalThatFailsIsReported()
{
    QTemporaryDir root;
    QString why;
    auto server = FtpTestServer::plain(root.path(), &why, kIdleSeconds);
    if (!server)
        QSKIP(qPrintable(why));
    // This server has its own root folder, so the sample tree is written here; init fills only
    // m_remote.
    QVERIFY(FtpTestServer::writeSampleTree(root.path()));
    FtpSession session;
    QVERIFY(connectTo(session, server->address(), FtpTestServer::kPassword));
    QVERIFY(session.list().has_value());
    QTest::qWait(kIdleWaitMs);
    // The server is gone for good: the new connection fails, and so does the command.
    const QString address = server->address();
    // Destroying the server stops it, so the renewal finds nothing listening and fails with 12029,
    // the same error login reports for a port nobody listens on.
    server.reset();
    QVERIFY(!session.changeDirectory("/sub"));
    QCOMPARE(session.lastError(), 12029);
    // The failed change leaves the session in the login folder "/".
    QCOMPARE(session.currentDirectory(), "/");
    // The login is still there for the next command, which tries again.
    QVERIFY(session.isConnected());
    QVERIFY(!session.list().has_value());
    QCOMPARE(session.lastError(), 12029);
    // Only after disconnect does a command fail with 12019, the code login reports for a session
    // that was never opened.
    session.disconnect();
    QVERIFY(!session.isConnected());
    QVERIFY(!session.list().has_value());
    QCOMPARE(session.lastError(), 12019);
}

QTEST_GUILESS_MAIN(TestFtpSession)
#include "tst_ftpsession.moc"
