#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>

// Removes, every 300 seconds and once at start, what nothing refers to any more: first the
// repositories of unconfigured accounts that no remote, account or pull request refers to, then
// the unconfigured accounts that own nothing and belong to nothing. Works from the main context
// without waiting: the deletion runs on the services queue.
class VLServiceCleanUpController : public QObject {
public:
    static constexpr std::chrono::seconds DefaultCleanUpInterval{300};

    static VLServiceCleanUpController& sharedController();

    void cleanUpServiceAccounts();
    void cleanUpServiceRepositories();
    // Restarts the timer with the interval.
    void updateTimerWithCleanUpInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds cleanUpInterval() const;

private:
    VLServiceCleanUpController();

    QTimer m_timer;
    // One clean-up of each kind at a time: a tick while one runs adds nothing.
    std::atomic<bool> m_cleaningAccounts{false};
    std::atomic<bool> m_cleaningRepositories{false};
};
