#pragma once

#include "BenchStore.h"
#include "MainQueuePump.h"

#include <QElapsedTimer>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class VLGitRepository;

// What the branch, tag and stash benchmarks share: the store, figures in one format, git run with
// input, the repository's record, and a manager's reload timed until its end.
class RefBench {
public:
    explicit RefBench(int labelWidth);

    // Opens the store; prints the reason and answers false when it cannot.
    bool open();
    // The record of the repository at the path, saved; null when it cannot be saved.
    std::shared_ptr<VLGitRepository> recordForRepositoryAtPath(const QString& path) const;
    void printFigure(const char* label, qint64 nanoseconds) const;
    void printRatio(const char* label, qint64 numerator, qint64 denominator) const;
    void printRatio(const char* label, double ratio) const;
    // The median of three rounds of the measured run against the reference run just before it, so
    // that a ratio is never taken across a change of the machine's load.
    static double medianRatio(const std::function<qint64()>& measured,
                              const std::function<qint64()>& reference);
    // Prints git's error and answers false when it fails.
    static bool runGit(const QString& path, const QStringList& arguments, const QByteArray& input = {},
                       QByteArray* output = nullptr);

    // Runs the manager's reload until it has ended and the main queue is drained; prints its time.
    template <class Manager> qint64 reload(Manager& manager, const char* label) const
    {
        std::atomic<bool> done = false;
        QElapsedTimer timer;
        timer.start();
        manager.reloadWithCompletionHandler([&](const auto&) { done = true; });
        pumpMainQueueUntil([&] { return done.load(); }, 600000);
        drainMainQueue();
        const qint64 elapsed = timer.nsecsElapsed();
        printFigure(label, elapsed);
        return elapsed;
    }

private:
    BenchStore m_store;
    const int m_labelWidth;
};
