#pragma once

#include <QByteArray>

#include <condition_variable>
#include <mutex>
#include <thread>

/// Ends the test program as failed when the scope it guards is not left within `ms`: a test of
/// something that could block for ever (a FIFO, a device) fails instead of hanging.
class Watchdog
{
public:
    Watchdog(int ms, const QByteArray &what);
    ~Watchdog();
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_left;
    bool m_done = false;
    std::thread m_thread;
};
