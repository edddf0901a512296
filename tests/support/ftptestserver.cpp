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
constexpr int kStartSeconds = 20;

QString script()
{
    return QStringLiteral(TEST_DATA_DIR "/ftp/testftpd.py");
}

} // namespace

std::unique_ptr<FtpTestServer> FtpTestServer::start(const QStringList &arguments, QString *why)
{
    if (!QFileInfo(kPython).isExecutable()) {
        *why = kPython + QStringLiteral(" is missing (scripts/install-deps.sh installs it)");
        return nullptr;
    }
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
    while (!deadline.hasExpired()) {
        server->m_log.seek(0);
        output = server->m_log.readAll();
        const QRegularExpressionMatch m = ready.match(QString::fromUtf8(output));
        if (m.hasMatch()) {
            server->m_port = m.captured(1).toInt();
            return server;
        }
        if (p.state() != QProcess::Running)
            break;
        p.waitForFinished(100);
    }
    *why = QStringLiteral("the FTP server did not start: %1")
               .arg(QString::fromUtf8(output).trimmed().right(400));
    return nullptr;
}

std::unique_ptr<FtpTestServer> FtpTestServer::plain(const QString &root, QString *why)
{
    return start({QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"),
                  QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QStringLiteral("0"),
                  QStringLiteral("-d"), root, QStringLiteral("-u"), QString::fromLatin1(kUser),
                  QStringLiteral("-P"), QString::fromLatin1(kPassword), QStringLiteral("-w")},
                 why);
}

std::unique_ptr<FtpTestServer> FtpTestServer::tls(const QString &root, const QString &certDir,
                                                  QString *why)
{
    auto server = start({script(), QStringLiteral("tls"), root, certDir, QString::fromLatin1(kUser),
                         QString::fromLatin1(kPassword)},
                        why);
    if (server)
        server->m_caFile = certDir + QStringLiteral("/cert.pem");
    return server;
}

std::unique_ptr<FtpTestServer> FtpTestServer::scripted(const QString &mode, const QString &argument,
                                                       QString *why)
{
    QStringList arguments{script(), mode};
    if (!argument.isEmpty())
        arguments.append(argument);
    return start(arguments, why);
}

bool FtpTestServer::writeSampleTree(const QString &root)
{
    QDir dir(root);
    for (const QFileInfo &entry :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!(entry.isDir() ? QDir(entry.filePath()).removeRecursively()
                            : QFile::remove(entry.filePath())))
            return false;
    }
    auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        return dir.mkpath(QFileInfo(f).path()) && f.open(QIODevice::WriteOnly) &&
               f.write(bytes) == bytes.size();
    };
    return write("a.txt", "alfa") && write("sub/b.txt", "beta") && dir.mkdir("empty");
}

FtpTestServer::~FtpTestServer()
{
    // QProcess signals exactly the child it started, by its pid.
    if (m_process.state() != QProcess::NotRunning) {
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
