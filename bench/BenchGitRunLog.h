#pragma once

#include <QString>
#include <vector>

class TemporaryRepository;

// Git run through a wrapper that logs each run's span, so that a bench can tell how long git ran
// inside a span it timed itself.
class BenchGitRunLog {
public:
    explicit BenchGitRunLog(const TemporaryRepository& folders);

    // Every later git run of the process goes through the wrapper.
    void install() const;
    // The wall time of the runs that began and ended between the two realtime instants.
    double millisecondsWithin(qint64 begin, qint64 end) const;

    static qint64 realtimeNanoseconds();

private:
    QString m_logPath;
    QString m_wrapperPath;
};

double benchPercentile(std::vector<double> values, double share);
