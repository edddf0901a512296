/*
 * Tests for FtpReconnect, which decides when a command goes to a fresh control connection without
 * being asked. controlState is checked on real local socket pairs: the test writes what the server
 * would say, optionally closes the server end, then checks the verdict and that none of the
 * written bytes were consumed. endedBeforeCommand classifies a failed attempt from its error,
 * first reply code and bytes moved. renewsOnceAtMost drives one FtpReconnect object through a
 * command's attempts and records each yes/no answer in order.
 */
#include "ftp/ftpreconnect.h"
#include "ftp/ftpsession.h"

#include <QTest>

#include <sys/socket.h>
#include <unistd.h>

// When a command goes to a new connection by itself: what an idle control connection shows,
// which failures mean the server had ended it before the command, and that a command
// renews its connection once at most.
class TestFtpReconnect : public QObject
{
    Q_OBJECT

private slots:
    void controlState_data();
    void controlState();
    void endedBeforeCommand_data();
    void endedBeforeCommand();
    void renewsOnceAtMost_data();
    void renewsOnceAtMost();
};

// Registering the enum lets it be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(FtpReconnect::Control)

void TestFtpReconnect::controlState_data()
{
    QTest::addColumn<QByteArray>("serverSays"); // sent before the server's end is handled
    QTest::addColumn<bool>("serverCloses");
    QTest::addColumn<bool>("socket"); // false: there is no connection
    QTest::addColumn<FtpReconnect::Control>("expected");

    using C = FtpReconnect::Control;
    // Only a connection with nothing pending and a live peer is Open; a pending 421 alone already
    // means Ended before any close, and a missing connection is passed as socket -1.
    QTest::newRow("waiting for a command") << QByteArray() << false << true << C::Open;
    QTest::newRow("said goodbye, still open")
        << QByteArray("421 Control connection timed out.\r\n") << false << true << C::Ended;
    QTest::newRow("said goodbye and closed")
        << QByteArray("421 Control connection timed out.\r\n") << true << true << C::Ended;
    QTest::newRow("closed without a word") << QByteArray() << true << true << C::Ended;
    QTest::newRow("no connection") << QByteArray() << false << false << C::Ended;
}

void TestFtpReconnect::controlState()
{
    QFETCH(QByteArray, serverSays);
    QFETCH(bool, serverCloses);
    QFETCH(bool, socket);
    QFETCH(FtpReconnect::Control, expected);

    if (!socket) {
        QCOMPARE(FtpReconnect::controlState(-1), expected);
        return;
    }
    int ends[2];
    // socketpair gives two connected stream ends: client plays the control connection and server
    // plays the FTP server.
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const int client = ends[0];
    int server = ends[1];
    if (!serverSays.isEmpty())
        QCOMPARE(::write(server, serverSays.constData(), size_t(serverSays.size())),
                 ssize_t(serverSays.size()));
    // Closing the server end makes the client see end of file; server becomes -1 so the cleanup
    // below doesn't close it a second time.
    if (serverCloses) {
        ::close(server);
        server = -1;
    }
    QCOMPARE(FtpReconnect::controlState(client), expected);
    // Looking reads nothing: what the server said is still there for the client.
    if (!serverSays.isEmpty()) {
        QByteArray got(serverSays.size(), '\0');
        // The read must return exactly the written bytes; had controlState consumed any of them,
        // the comparison below would fail.
        QCOMPARE(::read(client, got.data(), size_t(got.size())), ssize_t(got.size()));
        QCOMPARE(got, serverSays);
    }
    ::close(client);
    if (server >= 0)
        ::close(server);
}

void TestFtpReconnect::endedBeforeCommand_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("firstReply");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("expected");

    // Only failures where the server surely never handled the command count: a 421 first reply, or
    // a connection lost with no reply and no bytes. Data already moved, another reply, a timeout,
    // a cancel (even with 421) or a local write fault are reported as they are.
    QTest::newRow("server closing answers 421")
        << FtpError::ExtendedError << 421 << qint64(0) << true;
    QTest::newRow("connection gone before any reply")
        << FtpError::ConnectionAborted << 0 << qint64(0) << true;
    QTest::newRow("transfer broke off midway")
        << FtpError::ConnectionAborted << 229 << qint64(100000) << false;
    QTest::newRow("broke off after data without replies")
        << FtpError::ConnectionAborted << 0 << qint64(1) << false;
    QTest::newRow("server took the command and refused it")
        << FtpError::ExtendedError << 550 << qint64(0) << false;
    QTest::newRow("421 only at the end of a transfer")
        << FtpError::ExtendedError << 150 << qint64(5000) << false;
    QTest::newRow("no answer in time") << FtpError::Timeout << 0 << qint64(0) << false;
    QTest::newRow("cancelled by the user") << FtpError::Cancelled << 0 << qint64(0) << false;
    QTest::newRow("cancelled while the server said goodbye")
        << FtpError::Cancelled << 421 << qint64(0) << false;
    QTest::newRow("local file not writable") << FtpError::WriteFault << 0 << qint64(0) << false;
}

void TestFtpReconnect::endedBeforeCommand()
{
    QFETCH(int, error);
    QFETCH(int, firstReply);
    QFETCH(qint64, bytes);
    QFETCH(bool, expected);
    // The three values go in the order error, first reply, bytes.
    QCOMPARE(FtpReconnect::endedBeforeCommand({error, firstReply, bytes}), expected);
}

void TestFtpReconnect::renewsOnceAtMost_data()
{
    QTest::addColumn<bool>("endedBefore");
    // The first replies of the failed attempts, in order: 421 for a server closing, 0 for a
    // connection gone without a reply, anything else for a refusal.
    QTest::addColumn<QList<int>>("failures");
    QTest::addColumn<QString>("expected");

    // Each expected string reads step:answer; "first" is renewFirst's answer before the command,
    // and each later step is renewAndRepeat's answer to one failed attempt.
    QTest::newRow("open connection, command succeeds") << false << QList<int>{} << "first:no";
    // One renewal per command in all: renewing up front because the idle connection had ended uses
    // it up, so a 421 afterwards is not repeated; without that renewal, the first qualifying
    // failure is repeated and a second one is not.
    QTest::newRow("ended while idle: renewed first, not again")
        << true << QList<int>{421} << "first:yes 421:no";
    QTest::newRow("ended as the command went: repeated once")
        << false << QList<int>{421, 421} << "first:no 421:yes 421:no";
    QTest::newRow("gone without a reply: repeated once")
        << false << QList<int>{0, 0} << "first:no 0:yes 0:no";
    // A refusal such as 550 is never repeated, whether on the old connection or on a renewed one.
    QTest::newRow("refused: not repeated") << false << QList<int>{550} << "first:no 550:no";
    QTest::newRow("refused on the new connection: not repeated")
        << true << QList<int>{550} << "first:yes 550:no";
}

void TestFtpReconnect::renewsOnceAtMost()
{
    QFETCH(bool, endedBefore);
    QFETCH(QList<int>, failures);
    QFETCH(QString, expected);

    // The same object answers every step, so its earlier answers decide its later ones.
    FtpReconnect reconnect;
    const auto yesNo = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
    const FtpReconnect::Control before =
        endedBefore ? FtpReconnect::Control::Ended : FtpReconnect::Control::Open;
    QStringList steps{QStringLiteral("first:") + yesNo(reconnect.renewFirst(before))};
    for (int reply : failures) {
        // A reply of 0 goes with ConnectionAborted, like a connection lost without a word, and any
        // other reply with ExtendedError; bytes are always 0, so only the reply decides.
        const int error = reply == 0 ? FtpError::ConnectionAborted : FtpError::ExtendedError;
        steps.append(QString::number(reply) + u':' +
                     yesNo(reconnect.renewAndRepeat({error, reply, 0})));
    }
    QCOMPARE(steps.join(u' '), expected);
}

QTEST_GUILESS_MAIN(TestFtpReconnect)
#include "tst_ftpreconnect.moc"
