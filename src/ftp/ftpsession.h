#pragma once

#include "ftp/ftplisting.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

/// The numbers a failed call leaves in FtpSession::lastError(). They are the numbers of the
/// classic internet functions the FTP window's messages were written for, so that a message
/// reads the same; 12003 means the server answered with a refusal, to be read from
/// lastResponseCode() and lastResponseText().
namespace FtpError {
constexpr int None = 0;
constexpr int FileNotFound = 2;      ///< the local file to send cannot be opened
constexpr int WriteFault = 29;       ///< the local file cannot be written
constexpr int ReadFault = 30;        ///< the local file cannot be read to the end
constexpr int InvalidParameter = 87; ///< a name no FTP command can carry as it is
constexpr int Timeout = 12002;
constexpr int ExtendedError = 12003; ///< the server refused; see the response
constexpr int InternalError = 12004;
constexpr int InvalidUrl = 12005; ///< the server field is no host name
constexpr int NameNotResolved = 12007;
constexpr int Cancelled = 12017;            ///< cancelled by the user
constexpr int IncorrectHandleState = 12019; ///< no access opened, or not connected
constexpr int CannotConnect = 12029;
constexpr int ConnectionAborted = 12030;    ///< the connection broke off
constexpr int SecurityChannelError = 12157; ///< TLS could not be set up or verified
} // namespace FtpError

enum class FtpTransferType { Ascii = 1, Binary = 2 };

/// What a connection needs. A session keeps it in memory while connected, to log in again
/// by itself; it is never written anywhere.
struct FtpLogin
{
    QString server; ///< host name or address, ":port" when not 21 ("[::1]:2121" for IPv6)
    QString user;
    QString password;
    bool passive = true;
    /// Explicit TLS (AUTH TLS) for the commands and the data; the server's certificate must
    /// be valid for its name.
    bool tls = false;
    /// A certificate file trusted instead of the system's store (a private server's own).
    QString caFile;
};

/// One FTP connection over libcurl, with the calls the FTP window needs: open access
/// (directly or through a TIS-style gateway), connect, change directory, list, get, put, and
/// the last error with the server's last response. No widgets.
///
/// Calls are synchronous and must not overlap; a worker runs them off the user-interface
/// thread (FtpWorker). cancel() and progress() may be called from any thread meanwhile.
///
/// Remote paths count from the directory the server puts the user in after login: "/",
/// "\" and "" are that directory, "/a/b" is the folder b below its folder a.
///
/// Servers end a control connection that stays idle for a few minutes. A call that finds its
/// connection ended that way, before it or by the server's first answer, logs in again with
/// the same login, in the same folder, and runs once more (FtpReconnect decides); it fails
/// only when that fails too. A transfer that breaks off midway is not repeated.
class FtpSession
{
public:
    FtpSession();
    ~FtpSession();
    FtpSession(const FtpSession &) = delete;
    FtpSession &operator=(const FtpSession &) = delete;

    /// Opens internet access. A non-empty `proxy` ("host[:port]") is a TIS-style FTP gateway:
    /// connections go to it and log in as "user@server".
    bool open(const QString &proxy = {});
    bool isOpen() const;
    /// Ends the connection and the access.
    void close();

    /// Logs in. Fails with IncorrectHandleState without access, InvalidUrl for a server field
    /// that is no host name, ExtendedError for a refused login.
    bool connect(const FtpLogin &login);
    /// Logged in, until disconnect() or close(); a connection the server ended is renewed
    /// by the next call.
    bool isConnected() const;
    /// Ends the connection (QUIT); access stays open.
    void disconnect();

    bool changeDirectory(const QString &path);
    /// The current remote directory, "/" for the login directory.
    QString currentDirectory() const;
    /// The entries of the current directory (MLSD where the server offers it, else LIST);
    /// an empty list for an empty directory; nullopt on failure.
    std::optional<QList<FtpEntry>> list();
    /// Fetches `remoteName` of the current directory into `localPath`. The data goes to a
    /// temporary file beside it that takes the final name only when complete, so a broken
    /// transfer leaves an existing file untouched; an existing link at `localPath` is
    /// replaced, never followed. ASCII keeps the server's CR LF line ends.
    bool get(const QString &remoteName, const QString &localPath, FtpTransferType type);
    /// Sends `localPath` as `remoteName` into the current directory. ASCII sends bare LF line
    /// ends as CR LF.
    bool put(const QString &localPath, const QString &remoteName, FtpTransferType type);

    int lastError() const;
    /// The number of the server's last reply, 0 when there was none.
    int lastResponseCode() const;
    /// The server's last reply without its number (lines joined with "\n").
    QString lastResponseText() const;
    /// Why the last call failed with SecurityChannelError, in words (the server's
    /// certificate is not trusted, has expired, ...); empty after other errors.
    QString lastErrorReason() const;

    /// Makes the running call (or the next one) stop with Cancelled. Any thread.
    void cancel();
    /// Forgets a cancel request; the caller does this before starting a call.
    void clearCancel();

    struct Progress
    {
        qint64 done = 0;
        qint64 total = -1; ///< -1 while unknown
    };
    /// Bytes of the running transfer. Any thread.
    Progress progress() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
