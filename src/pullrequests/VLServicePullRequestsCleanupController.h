#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>

class ManagedObjectContext;

// Removes, once at start and every 300 seconds, the pull requests not loaded for a week (7 × 24
// hours) or never, and those that lost their service repository. Reads the candidates on the
// services' background context and never waits on the main thread: the deletion runs on the
// services queue, and each service repository that lost some is told with what was deleted.
class VLServicePullRequestsCleanupController : public QObject {
public:
    static constexpr std::chrono::seconds DefaultCleanUpInterval{300};
    static constexpr std::chrono::hours MaximumAge{7 * 24};

    static VLServicePullRequestsCleanupController& sharedController();

    void cleanUpServicePullRequests();
    // Restarts the timer with the interval; the first tick comes one interval later.
    void updateTimerWithCleanUpInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds cleanUpInterval() const;
    // The clock the age is measured by; the system's when none is set.
    void setClock(std::function<QDateTime()> clock);

private:
    VLServicePullRequestsCleanupController();
    // On the context's queue: finds the candidates and starts their deletion.
    void deleteServicePullRequestsLastLoadedBefore(const QDateTime& cutOff, ManagedObjectContext& context);

    QTimer m_timer;
    std::function<QDateTime()> m_clock;
    // One clean-up at a time: a tick while one runs adds nothing.
    std::atomic<bool> m_cleaning{false};
};
