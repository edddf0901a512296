#include "ftp/ftpworker.h"

#include "ftp/ftpsession.h"

#include <QEventLoop>

#include <atomic>
#include <thread>

FtpWorker::FtpWorker(FtpSession &session) : m_session(session) {}

bool FtpWorker::run(const std::function<bool(FtpSession &)> &call)
{
    if (m_busy)
        return false;
    m_busy = true;
    m_session.clearCancel();

    QEventLoop loop;
    std::atomic<bool> done = false;
    bool result = false;
    std::thread thread([&] {
        result = call(m_session);
        done = true;
        // Queued to the loop's thread; if the loop is gone by then, the event goes with it.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!done)
        loop.exec();
    // The loop also ends when the application quits: the call must not outlive this frame.
    if (!done)
        m_session.cancel();
    thread.join();
    m_busy = false;
    return result;
}

void FtpWorker::cancel()
{
    m_session.cancel();
}
