#pragma once

#include <QElapsedTimer>
#include <ctime>

// The wall time of one run of the work, in milliseconds.
template <typename Work> double milliseconds(const Work& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// One run's wall time and the processor time of every thread of the process meanwhile (an
// in-process loopback server's included), in milliseconds: on a loaded machine the wall time
// mostly measures how long the threads waited for a processor.
struct BenchTimes {
    double wall = 0;
    double processor = 0;
};

template <typename Work> BenchTimes benchTimes(const Work& work)
{
    const auto processorNow = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    };
    const double start = processorNow();
    BenchTimes times;
    times.wall = milliseconds(work);
    times.processor = processorNow() - start;
    return times;
}
