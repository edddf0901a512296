#pragma once

// Timing helpers the benchmarks share.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

/// A series of timings in milliseconds, printed as mean, 99th percentile and maximum.
struct Times
{
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    void print(const char *what)
    {
        if (ms.empty())
            return;
        std::sort(ms.begin(), ms.end());
        double sum = 0;
        for (double v : ms)
            sum += v;
        std::printf("%-40s mean %8.4f ms  p99 %8.4f ms  max %8.4f ms  (%zu)\n", what,
                    sum / double(ms.size()), ms[ms.size() * 99 / 100], ms.back(), ms.size());
    }
};

/// Wrong answers seen so far: a benchmark checks what it timed, and exits with 1 when one was
/// wrong, so that a fast wrong answer fails.
inline int &wrongAnswers()
{
    static int count = 0;
    return count;
}

/// Counts and reports `what` when `ok` is false.
inline bool checkAnswer(bool ok, const char *what)
{
    if (!ok) {
        ++wrongAnswers();
        std::printf("WRONG ANSWER: %s\n", what);
    }
    return ok;
}

/// The calling thread's processor time in milliseconds. The machine may be shared: the thread's
/// own time tells the cost apart from waiting.
inline double threadCpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}
