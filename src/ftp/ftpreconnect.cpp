#include "ftp/ftpreconnect.h"

#include "ftp/ftpsession.h"

#include <poll.h>

FtpReconnect::Control FtpReconnect::controlState(int socket)
{
    if (socket < 0)
        return Control::Ended;
    pollfd watch{};
    watch.fd = socket;
    watch.events = POLLIN;
    const int ready = ::poll(&watch, 1, 0);
    if (ready < 0)
        return Control::Ended;
    return ready == 0 ? Control::Open : Control::Ended;
}

bool FtpReconnect::endedBeforeCommand(const Failure &failure)
{
    if (failure.error == FtpError::Cancelled)
        return false;
    // 421 is the reply of a server that is closing the connection (RFC 959); a server
    // that took the command answers it with another number first.
    if (failure.firstReply == 421)
        return true;
    return failure.error == FtpError::ConnectionAborted && failure.firstReply == 0 &&
           failure.bytes == 0;
}

bool FtpReconnect::renewFirst(Control control)
{
    if (m_renewed || control == Control::Open)
        return false;
    m_renewed = true;
    return true;
}

bool FtpReconnect::renewAndRepeat(const Failure &failure)
{
    if (m_renewed || !endedBeforeCommand(failure))
        return false;
    m_renewed = true;
    return true;
}
