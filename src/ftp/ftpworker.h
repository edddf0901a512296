#pragma once

#include <functional>

class FtpSession;

/// Runs the calls of one FtpSession on a thread of its own, one call at a time, so that a
/// slow server or a long transfer never stops the window from painting. run() waits for
/// the call in a local event loop, so the caller still reads as a plain sequence of calls.
class FtpWorker
{
public:
    explicit FtpWorker(FtpSession &session);
    FtpWorker(const FtpWorker &) = delete;
    FtpWorker &operator=(const FtpWorker &) = delete;

    /// Runs `call` on the worker thread and returns its result. Events of the calling thread
    /// are served meanwhile. A second run() while one is waiting fails at once: calls never
    /// overlap. When the event loop is told to quit (the application ends), the call is
    /// cancelled and waited for.
    bool run(const std::function<bool(FtpSession &)> &call);
    bool busy() const { return m_busy; }
    /// Makes the running call stop early (its result is then false, error Cancelled).
    void cancel();

private:
    FtpSession &m_session;
    bool m_busy = false;
};
