#pragma once

#include <QElapsedTimer>
#include <QList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

// The middle figure of the rounds (the upper middle of an even number); 0 without any.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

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

// A hosting service's round trip over a real network, which a user waits for: the loopback servers
// answer each request this much later for the figures measured against it.
constexpr int HostingAnswerDelayMilliseconds = 20;
constexpr int HostingDelayedRounds = 5;

// Nanoseconds of the steady clock, the one the loopback server stamps its last answer with.
inline qint64 steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The machine's load average over 1, 5 and 15 minutes, as the kernel gives it: figures on a shared
// machine are read beside it.
inline std::string benchLoadAverage()
{
    char text[64] = {};
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        double last = 0, five = 0, fifteen = 0;
        if (std::fscanf(file, "%lf %lf %lf", &last, &five, &fifteen) == 3)
            std::snprintf(text, sizeof text, "%.2f %.2f %.2f", last, five, fifteen);
        std::fclose(file);
    }
    return text;
}

// Rounds of Velto's work against a server that answers after the delay, each beside a plain libcurl
// loop of the same requests against it, and Velto's own time after the server's last answer until
// its result is saved or painted.
class DelayedServerFigures {
public:
    void addRound(double velto, double loop, double afterLastAnswer)
    {
        m_velto.append(velto);
        m_loop.append(loop);
        m_ratios.append(velto / loop);
        m_afterLastAnswer.append(afterLastAnswer);
    }
    // A goal of 0 for the time after the last answer prints it without one.
    void print(const char* name, double afterLastAnswerGoal) const
    {
        std::printf(
            "%s, server answering after %d ms, medians of %lld rounds: Velto %.1f ms, plain libcurl loop "
            "%.1f ms, ratio %.2f x (rounds %.2f to %.2f; goal 1.3); Velto's own time after the last "
            "answer %.1f ms (rounds %.1f to %.1f)",
            name, HostingAnswerDelayMilliseconds, qlonglong(m_velto.size()), median(m_velto), median(m_loop),
            median(m_ratios), *std::min_element(m_ratios.begin(), m_ratios.end()),
            *std::max_element(m_ratios.begin(), m_ratios.end()), median(m_afterLastAnswer),
            *std::min_element(m_afterLastAnswer.begin(), m_afterLastAnswer.end()),
            *std::max_element(m_afterLastAnswer.begin(), m_afterLastAnswer.end()));
        if (afterLastAnswerGoal > 0)
            std::printf(" (goal %.0f)", afterLastAnswerGoal);
        std::printf("; load average %s\n", benchLoadAverage().c_str());
    }

private:
    static double median(QList<double> values)
    {
        std::sort(values.begin(), values.end());
        return values.isEmpty() ? 0 : values[values.size() / 2];
    }

    QList<double> m_velto, m_loop, m_ratios, m_afterLastAnswer;
};
