#pragma once

#include <QtGlobal>

/// Decides when a command may go to a new connection by itself. Servers end a control
/// connection that has been idle for a few minutes; the client only learns of it when its
/// next command fails. Such a command has done nothing on the server yet, so it may run
/// again on a new connection, logged in as before. A command that failed for any other
/// reason, a transfer that broke off midway above all, is left to the user.
///
/// One object serves one command: the connection is renewed for it at most once.
class FtpReconnect
{
public:
    /// What an idle control connection shows.
    enum class Control {
        Open,  ///< nothing to read: the server still waits for a command
        Ended, ///< the server has closed it or said goodbye, or there is none
    };
    /// Looks at the socket of an idle control connection without reading from it (-1 for
    /// none). An FTP server speaks only when asked, except to end the connection ("421"):
    /// anything to read, the end of the stream or an error means it is over.
    static Control controlState(int socket);

    /// What a failed attempt left.
    struct Failure
    {
        int error = 0;      ///< FtpError
        int firstReply = 0; ///< the first reply the attempt received, 0 for none
        qint64 bytes = 0;   ///< bytes the attempt moved
    };
    /// True when the server had ended the connection before the attempt's first command
    /// was taken: its first reply was "421", or the connection broke before any reply.
    static bool endedBeforeCommand(const Failure &failure);

    /// Before the command: true when it is to run on a new connection.
    bool renewFirst(Control control);
    /// After a failed attempt: true when the connection is to be renewed and the command
    /// repeated.
    bool renewAndRepeat(const Failure &failure);

private:
    bool m_renewed = false;
};
