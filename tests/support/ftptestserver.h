#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <memory>

/// An FTP server for one test, on 127.0.0.1 at a port the system picks, run as a child
/// process and stopped by its pid when the object goes. Debian's own interpreter runs it
/// (another python3 may come first on PATH and not see the packages).
class FtpTestServer
{
public:
    static constexpr const char *kUser = "tester";
    static constexpr const char *kPassword = "Tajne-heslo-42";

    /// pyftpdlib over `root`, plain FTP, user kUser with kPassword, write access. With
    /// `idleSeconds`, the server ends a control connection that has been idle that long
    /// ("421 Control connection timed out."), as real servers do after a few minutes.
    static std::unique_ptr<FtpTestServer> plain(const QString &root, QString *why,
                                                double idleSeconds = 0);
    /// pyftpdlib with explicit TLS over `root`; its certificate is written into `certDir`.
    /// `idleSeconds` as for plain().
    static std::unique_ptr<FtpTestServer> tls(const QString &root, const QString &certDir,
                                              QString *why, double idleSeconds = 0);
    /// A scripted server (tests/fixtures/ftp/testftpd.py): "hostile" with a listing file,
    /// "drop" with a file size, "slow".
    static std::unique_ptr<FtpTestServer> scripted(const QString &mode, const QString &argument,
                                                   QString *why);

    /// Empties `root` and writes the files the FTP tests start from: "a.txt" ("alfa"),
    /// "sub/b.txt" ("beta") and the empty folder "empty".
    static bool writeSampleTree(const QString &root);

    ~FtpTestServer();

    int port() const { return m_port; }
    /// "127.0.0.1:<port>", as the server field takes it.
    QString address() const;
    /// The certificate a TLS server presents ("" for the others).
    QString caFile() const { return m_caFile; }

private:
    FtpTestServer() = default;
    static std::unique_ptr<FtpTestServer> start(QStringList arguments, QString *why,
                                                double idleSeconds = 0);

    QTemporaryFile m_log;
    QProcess m_process;
    int m_port = 0;
    QString m_caFile;
};
