/*
 * Starts a Python FTP server as a child process and learns its port from the server's log. Every
 * factory goes through start(), which can prepend an inline wrapper that sets the idle timeout,
 * launches the interpreter with its output merged into a temporary file, and polls that file for
 * the port line. Failures return nullptr with the reason in `why`. The object owns the process,
 * and its destructor terminates it and then kills it.
 */
#include "support/ftptestserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#ifdef __linux__
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");
// Limit, in seconds, both for the process to start and for its port line to appear.
constexpr int kStartSeconds = 20;

QString script()
{
    return QStringLiteral(TEST_DATA_DIR "/ftp/testftpd.py");
}

// Runs the server the remaining arguments name (a module after "-m", else a script) with
// pyftpdlib's idle timeout for control connections set to argv[1] seconds: its command line
// has no option for it.
const char kIdleWrapper[] = R"(import runpy, sys
from pyftpdlib.handlers import FTPHandler
FTPHandler.timeout = float(sys.argv[1])
args = sys.argv[2:]
if args[0] == "-m":
    sys.argv = args[1:]
    runpy.run_module(args[1], run_name="__main__", alter_sys=True)
else:
    sys.argv = args
    runpy.run_path(args[0], run_name="__main__")
)";

} // namespace

std::unique_ptr<FtpTestServer> FtpTestServer::start(QStringList arguments, QString *why,
                                                    double idleSeconds)
{
    // The wrapper goes in front as `-c code seconds`, so the server's own arguments become
    // argv[2:] inside it: plain() with 30 gives python3 -c <wrapper> 30 -m pyftpdlib ...
    if (idleSeconds > 0)
        arguments = QStringList{QStringLiteral("-c"), QString::fromLatin1(kIdleWrapper),
                                QString::number(idleSeconds)} +
                    arguments;
    if (!QFileInfo(kPython).isExecutable()) {
        *why = kPython + QStringLiteral(" is missing (scripts/install-deps.sh installs it)");
        return nullptr;
    }
    // Made with new because the constructor is private, out of reach of make_unique.
    std::unique_ptr<FtpTestServer> server(new FtpTestServer);
    QProcess &p = server->m_process;
    // The log goes to a file: a pipe that nobody reads while a test waits on a call would
    // fill up and stop the server.
    if (!server->m_log.open()) {
        *why = QStringLiteral("no temporary file for the server's log");
        return nullptr;
    }
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardOutputFile(server->m_log.fileName());
#ifdef __linux__
    // A test that crashes leaves no server behind: the server ends with it.
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    p.start(kPython, arguments);
    if (!p.waitForStarted(kStartSeconds * 1000)) {
        *why = QStringLiteral("%1 did not start: %2").arg(kPython, p.errorString());
        return nullptr;
    }
    // pyftpdlib logs ">>> starting FTP server on 127.0.0.1:PORT"; the scripted servers
    // print "PORT n".
    static const QRegularExpression ready(QStringLiteral(R"((?:on 127\.0\.0\.1:|^PORT )(\d+))"),
                                          QRegularExpression::MultilineOption);
    QByteArray output;
    const QDeadlineTimer deadline(kStartSeconds * 1000);
    // Each pass rereads the whole log from its start, so a port line that arrives over several
    // writes is still seen; waitForFinished(100) works as a 100 ms pause that returns early if the
    // process ends.
    while (!deadline.hasExpired()) {
        server->m_log.seek(0);
        output = server->m_log.readAll();
        const QRegularExpressionMatch m = ready.match(QString::fromUtf8(output));
        if (m.hasMatch()) {
            server->m_port = m.captured(1).toInt();
            return server;
        }
        // A server that has exited will never print a port, so the wait ends early and its output
        // becomes the reason.
        if (p.state() != QProcess::Running)
            break;
        p.waitForFinished(100);
    }
    *why = QStringLiteral("the FTP server did not start: %1")
               .arg(QString::fromUtf8(output).trimmed().right(400));
    return nullptr;
}

std::unique_ptr<FtpTestServer> FtpTestServer::plain(const QString &root, QString *why,
                                                    double idleSeconds)
{
    // Port 0 lets the system pick a free port, which the log then reports; -w gives the user write
    // access.
    return start({QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"),
                  QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QStringLiteral("0"),
                  QStringLiteral("-d"), root, QStringLiteral("-u"), QString::fromLatin1(kUser),
                  QStringLiteral("-P"), QString::fromLatin1(kPassword), QStringLiteral("-w")},
                 why, idleSeconds);
}

std::unique_ptr<FtpTestServer> FtpTestServer::tls(const QString &root, const QString &certDir,
                                                  QString *why, double idleSeconds)
{
    auto server = start({script(), QStringLiteral("tls"), root, certDir, QString::fromLatin1(kUser),
                         QString::fromLatin1(kPassword)},
                        why, idleSeconds);
    // The CA path is set only on a started TLS server, so caFile() stays empty for the other
    // kinds.
    if (server)
        server->m_caFile = certDir + QStringLiteral("/cert.pem");
    return server;
}

std::unique_ptr<FtpTestServer> FtpTestServer::scripted(const QString &mode, const QString &argument,
                                                       QString *why)
{
    QStringList arguments{script(), mode};
    // An empty argument is left out rather than passed as an empty string, as for "slow".
    if (!argument.isEmpty())
        arguments.append(argument);
    return start(arguments, why);
}

bool FtpTestServer::writeSampleTree(const QString &root)
{
    QDir dir(root);
    // Any entry that cannot be removed ends the function with false before anything is written.
    for (const QFileInfo &entry :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!(entry.isDir() ? QDir(entry.filePath()).removeRecursively()
                            : QFile::remove(entry.filePath())))
            return false;
    }
    auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        // mkpath creates the parent folder first, which sub/b.txt needs; a short write also counts
        // as a failure.
        return dir.mkpath(QFileInfo(f).path()) && f.open(QIODevice::WriteOnly) &&
               f.write(bytes) == bytes.size();
    };
    return write("a.txt", "alfa") && write("sub/b.txt", "beta") && dir.mkdir("empty");
}

FtpTestServer::~FtpTestServer()
{
    // QProcess signals exactly the child it started, by its pid.
    if (m_process.state() != QProcess::NotRunning) {
        // terminate sends SIGTERM; the process gets five seconds before kill, then five more to be
        // reaped.
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

QString FtpTestServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}
