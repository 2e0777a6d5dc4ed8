#include "VLGitRepositoryObserver.h"

#include "Assert.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"

namespace {

struct Registration {
    const char* name;
    void (VLGitRepositoryObserving::*method)(const Notification&);
};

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
    return std::make_unique<VLGitRepositoryObserver>(nullptr, delegate);
}

VLGitRepositoryObserver::VLGitRepositoryObserver(std::shared_ptr<VLGitRepository> repository,
                                                 std::weak_ptr<VLGitRepositoryObserving> delegate)
    : m_delegate(std::move(delegate))
{
    VL_PARAMETER_ASSERT(!m_delegate.expired(), "delegate");
    setRepository(std::move(repository));
}

void VLGitRepositoryObserver::setRepository(std::shared_ptr<VLGitRepository> repository)
{
    m_repository = std::move(repository);
    m_repositoryID = m_repository ? m_repository->objectID() : ObjectID();
}

bool VLGitRepositoryObserver::concernsObservedRepository(const Notification& notification) const
{
    return !m_repository || VLGitNotificationManager::repositoryID(notification) == m_repositoryID;
}

void VLGitRepositoryObserver::registerObservers()
{
    for (const Registration& registration : registrations) {
        registerNotificationWithName(QLatin1String(registration.name),
                                     [this, method = registration.method](const Notification& notification) {
                                         if (!concernsObservedRepository(notification))
                                             return;
                                         if (const auto delegate = m_delegate.lock())
                                             (delegate.get()->*method)(notification);
                                     });
    }
}
