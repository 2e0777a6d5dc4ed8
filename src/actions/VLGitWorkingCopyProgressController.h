#pragma once

#include "VLGitController.h"
#include "VLGitRepositoryObserving.h"

#include <chrono>
#include <functional>
#include <memory>

class VLGitRepositoryObserver;
class VLGitWorkingCopyProgressController;

class VLGitWorkingCopyProgressControllerDelegate {
public:
    virtual ~VLGitWorkingCopyProgressControllerDelegate() = default;
    virtual void workingCopyProgressControllerDidStartReceivingProgress(VLGitWorkingCopyProgressController&)
    {
    }
    virtual void workingCopyProgressControllerDidFinishReceivingProgress(VLGitWorkingCopyProgressController&)
    {
    }
};

// Decides when a repository's working-copy view gives way to the progress view: 1.2 s after a
// working-copy change started (at once for a pull or for adding a submodule), until 0.8 s after it
// ended; a change that ends sooner shows nothing. Main thread only; make it with std::make_shared.
class VLGitWorkingCopyProgressController
    : public VLGitController,
      public VLGitRepositoryObserving,
      public std::enable_shared_from_this<VLGitWorkingCopyProgressController> {
public:
    static constexpr std::chrono::milliseconds ThresholdInterval{1200};
    static constexpr std::chrono::milliseconds DelayInterval{800};

    // Runs the function once after the delay unless the answered cancel function is called first.
    using Cancel = std::function<void()>;
    using Scheduler = std::function<Cancel(std::chrono::milliseconds delay, std::function<void()> fire)>;

    // The scheduler defaults to one-shot timers on the main run loop.
    explicit VLGitWorkingCopyProgressController(const std::shared_ptr<VLGitRepository>& repository,
                                                Scheduler scheduler = {});
    ~VLGitWorkingCopyProgressController() override;

    void startObserving();
    void stopObserving();
    // A timer is pending.
    bool isActive() const { return m_cancelThreshold || m_cancelDelay; }
    bool isFired() const { return m_fired; }
    void setDelegate(VLGitWorkingCopyProgressControllerDelegate* delegate) { m_delegate = delegate; }

    void repositoryWillUpdateWorkingCopy(const Notification& notification) override;
    void repositoryDidUpdateWorkingCopy(const Notification& notification) override;

private:
    void progressDidStart();
    void progressDidFinish();
    static void cancel(Cancel& pending);

    Scheduler m_scheduler;
    VLGitWorkingCopyProgressControllerDelegate* m_delegate = nullptr;
    std::unique_ptr<VLGitRepositoryObserver> m_repositoryObserver;
    Cancel m_cancelThreshold;
    Cancel m_cancelDelay;
    bool m_fired = false;
};
