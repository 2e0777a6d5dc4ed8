#pragma once

#include <QObject>
#include <QTimer>

// Keeps the clone activities in line with the running clones and free of old records: at start it
// marks the activities an earlier run left active as cancelled, and once the first window has
// painted removes the expired ones, then again every cleanUpIntervalInSeconds. Main thread.
class VLGitCloneActivitiesCleanUpController : public QObject {
    Q_OBJECT
public:
    static VLGitCloneActivitiesCleanUpController& sharedController();

    void cleanUpActiveCloneActivities();
    void cleanUpExpiredCloneActivities();

    double cleanUpIntervalInSeconds() const { return m_cleanUpIntervalInSeconds; }
    // Replaces the running timer.
    void updateTimerWithCleanUpInterval(double seconds);

private:
    VLGitCloneActivitiesCleanUpController();

    double m_cleanUpIntervalInSeconds = 300.0;
    QTimer m_cleanUpTimer;
};
