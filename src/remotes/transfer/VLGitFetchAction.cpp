#include "VLGitFetchAction.h"

#include "VLGitRemote.h"
#include "VLGitRemoteActivity.h"
#include "VLGitRemoteOperation.h"
#include "VLGitRemoteTransferManager.h"

#include "Assert.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"

#include <QCoreApplication>

VLGitFetchAction::VLGitFetchAction(const std::shared_ptr<VLGitRepository>& repository,
                                   VLGitRemoteInfo remoteInfo, quint64 fetchOptions)
    : VLGitAction(repository)
    , m_remoteInfo(std::move(remoteInfo))
    , m_fetchOptions(fetchOptions)
{
}

// Asked of the repository queue rather than the activity log (which is built on this area): its
// remote operations are the runs the log shows, from every window.
bool VLGitFetchAction::isRemoteBeingFetchedOrPulled()
{
    for (const auto& operation : manager<VLGitRemoteTransferManager>().queue()->allRemoteOperations()) {
        const auto remoteOperation = std::dynamic_pointer_cast<VLGitRemoteOperation>(operation);
        if (remoteOperation && !remoteOperation->isFinished() && remoteOperation->remoteInfo() &&
            remoteOperation->remoteInfo()->remoteID == m_remoteInfo.remoteID &&
            (remoteOperation->remoteOperationType() == VLGitRemoteOperationType::Fetch ||
             remoteOperation->remoteOperationType() == VLGitRemoteOperationType::Pull))
            return true;
    }
    return false;
}

// The fetch operation stamps the remote when it runs; a skipped fetch counts as one too, so the
// automatic fetch waits its interval instead of retrying at each check while a pull runs.
void VLGitFetchAction::stampLastFetchedDate()
{
    if (!context())
        return;
    const auto remote =
        std::dynamic_pointer_cast<VLGitRemote>(context()->existingObjectWithID(m_remoteInfo.remoteID, nullptr));
    if (!remote || remote->isDeleted())
        return;
    remote->setLastFetchedDate(QDateTime::currentDateTimeUtc());
    context()->save(nullptr); // a lost stamp only costs an earlier automatic retry
}

void VLGitFetchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    if (isRemoteBeingFetchedOrPulled()) {
        stampLastFetchedDate();
        actionDidFinish();
        return;
    }
    const auto self = std::static_pointer_cast<VLGitFetchAction>(shared_from_this());
    manager<VLGitRemoteTransferManager>().fetchRemote(
        m_remoteInfo, {}, m_fetchOptions,
        [self](const std::optional<VLGitFetchResult>& result, const ErrorPtr& error) {
            MainQueue::async([self, result, error] {
                if (error)
                    self->actionDidFailWithError(error);
                else
                    self->actionDidFetchWithResult(result);
            });
        },
        m_autoFetching);
}

void VLGitFetchAction::actionDidFetchWithResult(const std::optional<VLGitFetchResult>& fetchResult)
{
    VL_ASSERT_MAIN_THREAD();
    m_fetchResult = fetchResult;
    actionDidFinish();
}

void VLGitFetchAction::actionDidFinish()
{
    setNeedsReloadBranches(true);
    setNeedsReloadRemotes(true);
    setNeedsReloadTags(true);
    if (m_fetchResult && m_fetchResult->hasUpdates)
        deliverUserNotificationWithTitle(
            QCoreApplication::translate("VLGitFetchAction", "Fetch Remote Completed"),
            QCoreApplication::translate("VLGitFetchAction", "Fetched from “%1”").arg(m_remoteInfo.name),
            m_remoteInfo.url);
    VLGitAction::actionDidFinish();
}
