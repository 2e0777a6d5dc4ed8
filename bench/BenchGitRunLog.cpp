/*
 * Times git from outside the program: the constructor writes a shell script that runs git and logs
 * when it began and ended, install() points GitRunner at it, and millisecondsWithin() sums the
 * logged runs. The instants passed in must come from the realtime clock, as the script's `date`
 * does.
 */
#include "BenchGitRunLog.h"

#include "GitRunner.h"
#include "TemporaryRepository.h"

#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <ctime>

BenchGitRunLog::BenchGitRunLog(const TemporaryRepository& folders)
    : m_logPath(folders.path(QStringLiteral("git-runs.log")))
    , m_wrapperPath(folders.path(QStringLiteral("git-wrapper")))
{
    QFile script(m_wrapperPath);
    script.open(QIODevice::WriteOnly);
    // Git's exit code is kept before the log line is written and returned last, so callers see
    // git's own result.
    script.write("#!/bin/sh\ns=$(date +%s%N)\n\"" + QStandardPaths::findExecutable("git").toUtf8() +
                 "\" \"$@\"\nrc=$?\necho \"$s $(date +%s%N)\" >> \"" + m_logPath.toUtf8() + "\"\nexit $rc\n");
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}

void BenchGitRunLog::install() const
{
    GitRunner::updateSettings([this](GitRunner::Settings& settings) { settings.executablePath = m_wrapperPath; });
}

// Each line of the log: start and end of one git run, in realtime nanoseconds.
double BenchGitRunLog::millisecondsWithin(qint64 begin, qint64 end) const
{
    QFile file(m_logPath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    double total = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> span = line.split(' ');
        if (span.size() != 2)
            continue;
        const qint64 start = span[0].toLongLong(), stop = span[1].toLongLong();
        // A run that crosses either edge is left out whole, not clipped; runs that overlap each
        // count in full.
        if (start >= begin && stop <= end)
            total += double(stop - start) / 1e6;
    }
    return total;
}

qint64 BenchGitRunLog::realtimeNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double benchPercentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    // Needs at least one value. Share 0.5 of 10 values takes index 5, the sixth smallest; share 1
    // would give 10 and is held to 9.
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}
