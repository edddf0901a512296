/*
 * Starts a thread that waits up to ms for the destructor to set m_done; if it times out, the
 * thread prints a failure and ends the process at once with status 3.
 */
#include "support/watchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

Watchdog::Watchdog(int ms, const QByteArray &what)
    : m_thread([this, ms, what] {
        std::unique_lock lock(m_mutex);
        // The predicate covers spurious wakeups and a notify that came before the wait began.
        if (m_left.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_done; }))
            return;
        std::fprintf(stderr, "FAIL!  : still busy after %d ms: %s\n", ms, what.constData());
        std::fflush(stderr);
        std::_Exit(3);
    })
{}

Watchdog::~Watchdog()
{
    {
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_left.notify_all();
    m_thread.join();
}
