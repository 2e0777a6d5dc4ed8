/*
 * Subscribes to a fixed table of repository notifications and forwards each to the matching
 * delegate method. A notification first passes the repository filter, then goes to the delegate
 * or, while m_isHolding is set, to the held list. registerObservers wires up the whole table;
 * holdNotifications and deliverHeldNotifications switch between the two modes and belong on the
 * main thread. The filter reads the current members at each notification, so a change of
 * repository needs no new registration.
 */
#include "VLGitRepositoryObserver.h"

#include "Assert.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"

#include <algorithm>
#include <utility>

namespace {

// Pairs a notification name with the method it leads to. A call through the member pointer is
// still virtual, so the delegate's override runs.
struct Registration {
    const char* name;
    void (VLGitRepositoryObserving::*method)(const Notification&);
};

// A notification without a row here does not reach the delegate through this class. Each method
// appears in one row, which lets hold tell names apart by method; two names sharing a method would
// share one held entry.
constexpr Registration registrations[] = {
    {VLGitRepositoryDidStartCloningNotification, &VLGitRepositoryObserving::repositoryDidStartCloning},
    {VLGitRepositoryDidFinishCloningNotification, &VLGitRepositoryObserving::repositoryDidFinishCloning},
    {VLGitRepositoryDidClearCloningQueueNotification, &VLGitRepositoryObserving::repositoryDidClearCloning},
    {VLGitRepositoryDidChangeWorkingTreeNotification,
     &VLGitRepositoryObserving::repositoryDidChangeWorkingTree},
    {VLGitRepositoryDidChangeNotification, &VLGitRepositoryObserving::repositoryDidChange},
    {VLGitRepositoryDidUpdateNotification, &VLGitRepositoryObserving::repositoryDidUpdate},
    {VLGitRepositoryDidUpdateStatsNotification, &VLGitRepositoryObserving::repositoryDidUpdateStats},
    {VLGitRepositoryDidUpdateWorkingTreeNotification,
     &VLGitRepositoryObserving::repositoryDidUpdateWorkingTree},
    {VLGitRepositoryDidUpdateWorkingTreeEntriesNotification,
     &VLGitRepositoryObserving::repositoryDidUpdateWorkingTreeEntries},
    {VLGitRepositoryWillUpdateWorkingCopyNotification,
     &VLGitRepositoryObserving::repositoryWillUpdateWorkingCopy},
    {VLGitRepositoryDidUpdateWorkingCopyNotification,
     &VLGitRepositoryObserving::repositoryDidUpdateWorkingCopy},
    {VLGitRepositoryDidUpdateBranchesNotification, &VLGitRepositoryObserving::repositoryDidUpdateBranches},
    {VLGitRepositoryDidUpdateTagsNotification, &VLGitRepositoryObserving::repositoryDidUpdateTags},
    {VLGitRepositoryDidUpdateRemotesNotification, &VLGitRepositoryObserving::repositoryDidUpdateRemotes},
    {VLGitRepositoryDidUpdateRemotesServiceRepositoryNotification,
     &VLGitRepositoryObserving::repositoryDidUpdateRemotesServiceRepository},
    {VLGitRepositoryDidUpdateStashesNotification, &VLGitRepositoryObserving::repositoryDidUpdateStashes},
    {VLGitRepositoryDidUpdateRefLogNotification, &VLGitRepositoryObserving::repositoryDidUpdateRefLog},
    {VLGitRepositoryDidUpdateSubmodulesNotification,
     &VLGitRepositoryObserving::repositoryDidUpdateSubmodules},
    {VLGitRepositoryDidStartCheckoutNotification, &VLGitRepositoryObserving::repositoryDidStartCheckout},
    {VLGitRepositoryDidFinishCheckoutNotification, &VLGitRepositoryObserving::repositoryDidFinishCheckout},
    {VLGitRepositoryDidStartCommitNotification, &VLGitRepositoryObserving::repositoryDidStartCommit},
    {VLGitRepositoryDidFinishCommitNotification, &VLGitRepositoryObserving::repositoryDidFinishCommit},
    {VLGitRepositoryDidStartRemoteOperationNotification,
     &VLGitRepositoryObserving::repositoryDidStartRemoteOperation},
    {VLGitRepositoryDidFinishRemoteOperationNotification,
     &VLGitRepositoryObserving::repositoryDidFinishRemoteOperation},
    {VLGitRepositoryDidStartOperationNotification, &VLGitRepositoryObserving::repositoryDidStartOperation},
    {VLGitRepositoryDidFinishOperationNotification, &VLGitRepositoryObserving::repositoryDidFinishOperation},
    {VLGitRepositoryDidStartMergeNotification, &VLGitRepositoryObserving::repositoryDidStartMerge},
    {VLGitRepositoryDidFinishMergeNotification, &VLGitRepositoryObserving::repositoryDidFinishMerge},
    {VLGitRepositoryWillContinueMergeNotification, &VLGitRepositoryObserving::repositoryWillContinueMerge},
    {VLGitRepositoryDidContinueMergeNotification, &VLGitRepositoryObserving::repositoryDidContinueMerge},
    {VLGitRepositoryDidAbortMergeNotification, &VLGitRepositoryObserving::repositoryDidAbortMerge},
    {VLGitRepositoryDidStartResetNotification, &VLGitRepositoryObserving::repositoryDidStartReset},
    // The end of a reset is announced under this name.
    {VLGitRepositoryDidResetCheckoutNotification, &VLGitRepositoryObserving::repositoryDidFinishReset},
    {VLGitRemoteActivitiesDidUpdateNotification, &VLGitRepositoryObserving::remoteActivitiesDidUpdate},
    {VLGitRemoteActivitiesDidUpdateProgressNotification,
     &VLGitRepositoryObserving::remoteActivitiesDidUpdateProgress},
    {VLGitRepositoryActivitiesDidUpdateNotification,
     &VLGitRepositoryObserving::repositoryActivitiesDidUpdate},
    {VLGitRepositoryActivitiesDidUpdateProgressNotification,
     &VLGitRepositoryObserving::repositoryActivitiesDidUpdateProgress},
    {VLGitWorkingCopyActivitiesDidUpdateNotification,
     &VLGitRepositoryObserving::workingCopyActivitiesDidUpdate},
    {VLGitWorkingCopyActivityDidUpdateProgressNotification,
     &VLGitRepositoryObserving::workingCopyActivityDidUpdateProgress},
};

} // namespace

std::unique_ptr<VLGitRepositoryObserver>
VLGitRepositoryObserver::observerWithRepository(std::shared_ptr<VLGitRepository> repository,
                                                const std::weak_ptr<VLGitRepositoryObserving>& delegate)
{
    return std::make_unique<VLGitRepositoryObserver>(std::move(repository), delegate);
}

std::unique_ptr<VLGitRepositoryObserver>
VLGitRepositoryObserver::observerWithDelegate(const std::weak_ptr<VLGitRepositoryObserving>& delegate)
{
    // The null repository turns the filter off, so notifications about any repository are
    // delivered.
    return std::make_unique<VLGitRepositoryObserver>(nullptr, delegate);
}

VLGitRepositoryObserver::VLGitRepositoryObserver(std::shared_ptr<VLGitRepository> repository,
                                                 std::weak_ptr<VLGitRepositoryObserving> delegate)
    : m_delegate(std::move(delegate))
{
    // Tests the member, as the parameter was emptied by the move above.
    VL_PARAMETER_ASSERT(!m_delegate.expired(), "delegate");
    setRepository(std::move(repository));
}

void VLGitRepositoryObserver::setRepository(std::shared_ptr<VLGitRepository> repository)
{
    // Assigned before the ID is read: the parameter is moved from here, so the next line has to
    // ask the member.
    m_repository = std::move(repository);
    m_repositoryID = m_repository ? m_repository->objectID() : ObjectID();
}

bool VLGitRepositoryObserver::concernsObservedRepository(const Notification& notification) const
{
    // Without a repository the answer is yes before any ID is compared, so notifications lacking
    // one pass too.
    return !m_repository || VLGitNotificationManager::repositoryID(notification) == m_repositoryID;
}

void VLGitRepositoryObserver::registerObservers()
{
    for (const Registration& registration : registrations) {
        // The handler captures this, so the registration must not outlive the observer.
        // Repository, holding flag and delegate are read anew at each call, which lets
        // setRepository, setDelegate and holdNotifications take effect at once.
        registerNotificationWithName(QLatin1String(registration.name),
                                     [this, method = registration.method](const Notification& notification) {
                                         // Filtered before holding, so the held list takes in only
                                         // what concerned the observed repository when it came.
                                         if (!concernsObservedRepository(notification))
                                             return;
                                         if (m_isHolding)
                                             return hold(method, notification);
                                         // The locked pointer keeps the delegate alive through the
                                         // call; if it has expired, the notification is dropped.
                                         if (const auto delegate = m_delegate.lock())
                                             (delegate.get()->*method)(notification);
                                     });
    }
}

void VLGitRepositoryObserver::holdNotifications()
{
    VL_ASSERT_MAIN_THREAD();
    // Set before observing starts, so that no notification slips through to the delegate in
    // between.
    m_isHolding = true;
    startObserving();
}

// Keeps one entry per method, placed by its latest arrival. If branches, tags and branches come in
// turn, the first branches entry is erased and the new one appended: tags, branches remain, the
// latter without its changeset.
void VLGitRepositoryObserver::hold(Method method, const Notification& notification)
{
    Notification kept = notification;
    const auto earlier = std::find_if(m_heldNotifications.begin(), m_heldNotifications.end(),
                                      [&](const HeldNotification& held) { return held.method == method; });
    if (earlier != m_heldNotifications.end()) {
        // Each changeset tells only its own part of what changed.
        kept.userInfo.remove(QLatin1String(VLGitNotificationUserInfoChangesetKey));
        m_heldNotifications.erase(earlier);
    }
    m_heldNotifications.push_back({method, std::move(kept)});
}

void VLGitRepositoryObserver::deliverHeldNotifications()
{
    VL_ASSERT_MAIN_THREAD();
    // Cleared before the loop, so a notification arriving during a delivery goes straight to the
    // delegate, ahead of held ones still waiting.
    m_isHolding = false;
    // Moved out of the member, since a delivery may hold again and change m_heldNotifications,
    // which would invalidate the iterators of the loop.
    const std::vector<HeldNotification> held = std::exchange(m_heldNotifications, {});
    for (auto each = held.begin(); each != held.end(); ++each) {
        // Asked before each entry, as a delivery may stop the observer; the entries left are then
        // dropped.
        if (!isObserving())
            return;
        if (m_isHolding) {
            // Held again by a delivery: the rest waits, before what came since.
            std::vector<HeldNotification> since = std::exchange(m_heldNotifications, {});
            // Refilled through hold, so the one-per-method rule covers both lists. Say A, B, C
            // were held, and delivering A holds again before a new B arrives: B, C go back first,
            // then the new B replaces the old, giving C, B with no changeset on B.
            for (auto rest = each; rest != held.end(); ++rest)
                hold(rest->method, rest->notification);
            for (const HeldNotification& later : since)
                hold(later.method, later.notification);
            return;
        }
        // Locked anew for each entry, since an earlier delivery may have replaced or released the
        // delegate.
        if (const auto delegate = m_delegate.lock())
            (delegate.get()->*each->method)(each->notification);
    }
}
