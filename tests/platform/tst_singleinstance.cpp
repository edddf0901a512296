/*
 * Checks the single-instance link between program runs. It covers the socket's name and
 * permissions, a second process handing its files over, and taking over a socket left by a killed
 * run. It also covers giving up on a run that never answers, dropping foreign or oversized
 * messages, and passing names as bytes. `init` points `XDG_RUNTIME_DIR` at a fresh folder before
 * each test, so every `defaultSocketPath()` call lands there. Some tests play the first instance
 * inside this process; others start the built program with `QProcess`.
 */
#include "platform/singleinstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What a killed instance leaves behind: a socket file nobody listens on.
bool leaveStaleSocket(const QString &path)
{
    // A plain POSIX socket is used because binding without listening leaves exactly a file with no
    // listener.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The path must fit in `sun_path` with room for the closing zero, hence `>=`.
    if (fd < 0 || name.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    // The address was zero-filled, so the copied name stays zero-terminated.
    memcpy(address.sun_path, name.constData(), name.size());
    // `bind` creates the socket file. Closing without `listen` or `unlink` leaves the file behind
    // with nothing listening on it.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    // True only when the file is really left on disk.
    return bound && QFileInfo::exists(path);
}

// Starts the program in `folder`, which is also its home: it reads and writes no settings of
// the machine's.
std::unique_ptr<QProcess> startEditor(const QStringList &arguments, const QString &folder)
{
    auto p = std::make_unique<QProcess>();
    // `ORN_BUILD_DIR` comes from the build and names the folder holding the built program.
    p->setProgram(QStringLiteral(ORN_BUILD_DIR "/orntext"));
    p->setArguments(arguments);
    p->setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", folder);
    env.insert("XDG_CONFIG_HOME", folder + QStringLiteral("/.config"));
    env.insert("XDG_DATA_HOME", folder + QStringLiteral("/.local/share"));
    p->setProcessEnvironment(env);
    // The child's error output appears in the test log; its standard output stays with `QProcess`
    // and is not read.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start();
    return p;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void socketIsPerUserAndDisplay_data();
    void socketIsPerUserAndDisplay();
    void secondProcessHandsItsFilesOver();
    void staleSocketDoesNotBlockStart();
    void silentInstanceIsGivenUpAfterASecond();
    void badMessagesAreDropped_data();
    void badMessagesAreDropped();
    void namesGoAsBytes();

private:
    QString runtime() const { return m_runtime->path(); }
    // Recreated by `init` before each test; the previous folder is deleted when it is replaced.
    std::unique_ptr<QTemporaryDir> m_runtime;
};

void TestSingleInstance::init()
{
    // A runtime folder of each test's own: no socket of a real session, nor one an earlier
    // test left, is touched.
    m_runtime = std::make_unique<QTemporaryDir>();
    // Owner-only access, as a runtime folder has.
    QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // `defaultSocketPath()` builds its path from this variable, as the comparison in
    // `socketIsPerUserAndDisplay` shows.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime()));
}

void TestSingleInstance::socketIsPerUserAndDisplay_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QString>("name");
    // The `:` becomes `_`, and a `_` also separates the name from the display. So `:0` ends up as
    // `__0`.
    QTest::newRow("X display") << QByteArray(":0") << "orntext-offscreen__0.socket";
    QTest::newRow("remote display")
        << QByteArray("host:10.0") << "orntext-offscreen_host_10_0.socket";
    // Every `.` and `/` becomes `_`. The six characters of `../../`, plus the separator, give
    // seven underscores, and the path cannot leave the runtime folder.
    QTest::newRow("a path in the display stays a name")
        << QByteArray("../../etc/x") << "orntext-offscreen_______etc_x.socket";
}

void TestSingleInstance::socketIsPerUserAndDisplay()
{
    QFETCH(QByteArray, display);
    QFETCH(QString, name);
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray x = qgetenv("DISPLAY");
    // `WAYLAND_DISPLAY` is cleared so that `DISPLAY` alone decides the name; both variables are
    // put back before the comparison.
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", display);
    const QString path = SingleInstance::defaultSocketPath();
    qputenv("DISPLAY", x);
    if (!wayland.isEmpty())
        qputenv("WAYLAND_DISPLAY", wayland);
    QCOMPARE(path, runtime() + u'/' + name);

    // Only its owner may connect.
    SingleInstance instance(path);
    QVERIFY(instance.listen());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // No group or other permission bit may be set on the socket file.
    QCOMPARE(QFileInfo(path).permissions() & others, QFile::Permissions());
}

void TestSingleInstance::secondProcessHandsItsFilesOver()
{
    // The first instance is this process, listening as the program does.
    SingleInstance first(SingleInstance::defaultSocketPath());
    QVERIFY(first.listen());
    QSignalSpy received(&first, &SingleInstance::filesReceived);
    QTemporaryDir work;
    // One name is relative and one absolute with a newline and non-ASCII letters. The relative one
    // is resolved against the child's working folder, and the newline shows that names are not
    // split on lines.
    const auto second =
        startEditor({"a.txt", work.path() + QStringLiteral("/kůň\nb.html")}, work.path());
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 10000);
    // After handing over, the second process ends on its own with exit code 0 instead of opening a
    // window.
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 10000);
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(received.first().first().toStringList(),
             QStringList({work.path() + QStringLiteral("/a.txt"),
                          work.path() + QStringLiteral("/kůň\nb.html")}));
}

void TestSingleInstance::staleSocketDoesNotBlockStart()
{
    const QString path = SingleInstance::defaultSocketPath();
    // The stale file exists before the program starts, so the program has to deal with it.
    QVERIFY(leaveStaleSocket(path));
    QTemporaryDir home;
    QElapsedTimer clock;
    clock.start();
    const auto editor = startEditor({}, home.path());
    QVERIFY(editor->waitForStarted());
    // The new instance takes the socket over and answers on it.
    bool answered = false;
    // Polls for up to 15 s with an empty hand-over and a 500 ms wait each time. It stops early if
    // the program exits.
    while (!answered && clock.elapsed() < 15000 && editor->state() == QProcess::Running) {
        answered = SingleInstance(path).handOver({}, 500);
        if (!answered)
            QTest::qWait(50);
    }
    QVERIFY(answered);
    // Still running shows the program took the socket and listened, rather than handing over to
    // the dead socket.
    QVERIFY(editor->state() == QProcess::Running);
    editor->kill();
    editor->waitForFinished();
}

void TestSingleInstance::silentInstanceIsGivenUpAfterASecond()
{
    // An instance that hangs accepts connections but never answers.
    QLocalServer hung;
    // The server listens but never reads or answers, so connecting succeeds while no reply ever
    // comes.
    QVERIFY(hung.listen(SingleInstance::defaultSocketPath()));
    QElapsedTimer clock;
    clock.start();
    SingleInstance second(SingleInstance::defaultSocketPath());
    // `handOver` without a timeout argument gives up after about a second, bounded here by 900 and
    // 2000 ms.
    QVERIFY(!second.handOver({"/tmp/a.txt"}));
    QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 2000,
             qPrintable(QString::number(clock.elapsed())));
    // With the hung server closed, the same path can be listened on.
    hung.close();
    // It then starts on its own.
    QVERIFY(second.listen());
}

void TestSingleInstance::badMessagesAreDropped_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("another program's bytes") << QByteArray("GET / HTTP/1.0\r\n\r\n");
    // The right prefix followed by a length far beyond what the receiver accepts. It must be
    // refused before any such amount is read.
    QTest::newRow("length beyond the limit") << QByteArray("ORN1\x7f\xff\xff\xff", 8);
}

void TestSingleInstance::badMessagesAreDropped()
{
    QFETCH(QByteArray, message);
    SingleInstance first(SingleInstance::defaultSocketPath());
    QVERIFY(first.listen());
    QSignalSpy received(&first, &SingleInstance::filesReceived);
    QLocalSocket sender;
    sender.connectToServer(first.socketPath());
    QVERIFY(sender.waitForConnected(1000));
    sender.write(message);
    // The receiver drops the connection; it sends no reply and emits no signal.
    QTRY_COMPARE(sender.state(), QLocalSocket::UnconnectedState);
    QVERIFY(sender.readAll().isEmpty());
    QCOMPARE(received.size(), 0);
    // A good message afterwards is still taken.
    QLocalSocket good;
    good.connectToServer(first.socketPath());
    QVERIFY(good.waitForConnected(1000));
    // `encode` builds a well-formed message. The receiver keeps only absolute names, so
    // `relative.txt` is dropped, and it answers `OK\n`.
    good.write(SingleInstance::encode({"/tmp/x.txt", "relative.txt"}));
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toStringList(), QStringList{"/tmp/x.txt"});
    QCOMPARE(good.readAll(), QByteArray("OK\n"));
}

void TestSingleInstance::namesGoAsBytes()
{
    SingleInstance first(SingleInstance::defaultSocketPath());
    QVERIFY(first.listen());
    QSignalSpy received(&first, &SingleInstance::filesReceived);
    // A Latin-1 name is no text: it arrives as its bytes, not as a name with a replacement
    // character, which would be another file.
    QLocalSocket sender;
    sender.connectToServer(first.socketPath());
    QVERIFY(sender.waitForConnected(1000));
    // The first name is not valid UTF-8, the second is, and the third is relative and dropped.
    sender.write(
        SingleInstance::encode({"/tmp/caf\xe9.txt", "/tmp/k\xc5\xaf\xc5\x88.txt", "relative"}));
    QTRY_COMPARE(received.size(), 1);
    // The signal's first argument carries names that decode as UTF-8; its second carries the other
    // names as raw bytes.
    QCOMPARE(received.first().at(0).toStringList(), QStringList{QString::fromUtf8("/tmp/kůň.txt")});
    QCOMPARE(received.first().at(1).value<QList<QByteArray>>(),
             QList<QByteArray>{"/tmp/caf\xe9.txt"});
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
