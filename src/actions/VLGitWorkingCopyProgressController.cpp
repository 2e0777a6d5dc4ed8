/*
 * Turns a repository's will-update and did-update notifications into delayed start and finish
 * calls on a delegate. A will-update arms the threshold timer or, for two actions, reports the
 * start at once. A did-update disarms the threshold and, if a start was reported, arms the delay
 * timer that reports the finish. A pending timer is represented by its cancel function, so a
 * non-null member means one is waiting.
 */
#include "VLGitWorkingCopyProgressController.h"

#include "Assert.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepositoryObserver.h"
#include "VLGitWorkingCopyAction.h"

#include <QTimer>

namespace {

// The returned function doesn't stop the timer. It sets a shared flag that the timer reads when it
// fires, so calling it after that has no effect.
VLGitWorkingCopyProgressController::Cancel scheduleOnMainRunLoop(std::chrono::milliseconds delay,
                                                                 std::function<void()> fire)
{
    const auto cancelled = std::make_shared<bool>(false);
    QTimer::singleShot(delay, [cancelled, fire = std::move(fire)] {
        if (!*cancelled)
            fire();
    });
    return [cancelled] { *cancelled = true; };
}

} // namespace

VLGitWorkingCopyProgressController::VLGitWorkingCopyProgressController(
    const std::shared_ptr<VLGitRepository>& repository, Scheduler scheduler)
    : VLGitController(repository)
    , m_scheduler(scheduler ? std::move(scheduler) : Scheduler(scheduleOnMainRunLoop))
{
}

VLGitWorkingCopyProgressController::~VLGitWorkingCopyProgressController()
{
    cancel(m_cancelThreshold);
    cancel(m_cancelDelay);
}

void VLGitWorkingCopyProgressController::startObserving()
{
    VL_ASSERT_MAIN_THREAD();
    // Made here and not in the constructor, because shared_from_this() needs a shared pointer that
    // already owns the controller. The observer is kept for a later restart.
    if (!m_repositoryObserver)
        m_repositoryObserver = VLGitRepositoryObserver::observerWithRepository(
            repository(), std::static_pointer_cast<VLGitRepositoryObserving>(shared_from_this()));
    m_repositoryObserver->startObserving();
}

void VLGitWorkingCopyProgressController::stopObserving()
{
    VL_ASSERT_MAIN_THREAD();
    cancel(m_cancelThreshold);
    cancel(m_cancelDelay);
    if (m_repositoryObserver)
        m_repositoryObserver->stopObserving();
}

// Empties the member before calling, so isActive() no longer counts the timer and a second cancel
// does nothing.
void VLGitWorkingCopyProgressController::cancel(Cancel& pending)
{
    if (auto cancelPending = std::exchange(pending, nullptr))
        cancelPending();
}

void VLGitWorkingCopyProgressController::repositoryWillUpdateWorkingCopy(const Notification& notification)
{
    cancel(m_cancelThreshold);
    // A change that starts during the delay drops the pending finish. If one ends at 3000 ms and
    // the next starts at 3500, the finish due at 3800 is never reported and m_fired stays true.
    cancel(m_cancelDelay);
    const qint64 updateAction =
        notification.userInfo.value(QString::fromLatin1(VLGitUpdateStatusUserInfoActionKey)).toLongLong();
    if (updateAction == qint64(VLGitWorkingCopyUpdateAction::Pull) ||
        updateAction == qint64(VLGitWorkingCopyUpdateAction::AddSubmodule)) {
        progressDidStart();
        return;
    }
    // The timer holds a weak pointer, so it doesn't keep the controller alive and does nothing
    // once it is gone.
    const std::weak_ptr<VLGitWorkingCopyProgressController> weakSelf = weak_from_this();
    m_cancelThreshold = m_scheduler(ThresholdInterval, [weakSelf] {
        if (const auto self = weakSelf.lock())
            self->progressDidStart();
    });
}

void VLGitWorkingCopyProgressController::repositoryDidUpdateWorkingCopy(const Notification&)
{
    cancel(m_cancelThreshold);
    // A change of 900 ms ends before the 1200 ms threshold, so no start was reported and no finish
    // is due.
    if (!m_fired)
        return;
    cancel(m_cancelDelay);
    const std::weak_ptr<VLGitWorkingCopyProgressController> weakSelf = weak_from_this();
    m_cancelDelay = m_scheduler(DelayInterval, [weakSelf] {
        if (const auto self = weakSelf.lock())
            self->progressDidFinish();
    });
}

void VLGitWorkingCopyProgressController::progressDidStart()
{
    // The wait is over, so the cancel function is dropped; otherwise isActive() would still report
    // a pending timer.
    m_cancelThreshold = nullptr;
    m_fired = true;
    if (m_delegate)
        m_delegate->workingCopyProgressControllerDidStartReceivingProgress(*this);
}

void VLGitWorkingCopyProgressController::progressDidFinish()
{
    m_cancelDelay = nullptr;
    m_fired = false;
    if (m_delegate)
        m_delegate->workingCopyProgressControllerDidFinishReceivingProgress(*this);
}
