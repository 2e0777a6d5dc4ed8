#pragma once

// The aggregate progress of the clones in the cloning queue, for the toolbar's clone button: each
// clone counts 1 from its enqueuing to its end. Main thread only; every change is announced with
// VLGitCloneProgressDidUpdateNotification by the queue.
class VLGitCloningQueueProgress {
public:
    static VLGitCloningQueueProgress& currentProgress();

    double minProgressValue() const { return 0.0; }
    double maxProgressValue() const { return m_maxProgressValue; }
    double currentProgressValue() const { return m_currentProgressValue; }
    bool isCloning() const { return m_maxProgressValue > 0; }
    // Clones are queued or running but none has reported any progress yet.
    bool isIndeterminate() const { return isCloning() && m_currentProgressValue == 0; }

    void incrementMaxProgressValue();
    // Not below 0; the current value stays within the new maximum.
    void decrementMaxProgressValue();
    void increaseCurrentProgressValueBy(double amount);
    void decreaseCurrentProgressValueBy(double amount);

private:
    double m_maxProgressValue = 0.0;
    double m_currentProgressValue = 0.0;
};
