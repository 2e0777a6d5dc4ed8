/*
 * Runs one push as an action. main() passes the stored arguments to the repository's transfer
 * manager, and the completion is brought back to the main queue, where the action ends as failed
 * or finished. A finished push marks branches and remotes for reload and notifies the user before
 * the base class finishes the action. A failed one skips all of that and reports its error
 * instead.
 */
#include "VLGitPushAction.h"

#include "VLGitRemoteTransferManager.h"

#include "Assert.h"
#include "MainQueue.h"
#include "ZODivConstants.h"

#include <QCoreApplication>

VLGitPushAction::VLGitPushAction(const std::shared_ptr<VLGitRepository>& repository,
                                 std::optional<VLGitRemoteInfo> remoteInfo, QString refSpec, quint64 options,
                                 QString leaseValueCommitHash)
    : VLGitAction(repository)
    , m_remoteInfo(std::move(remoteInfo))
    , m_refSpec(std::move(refSpec))
    , m_options(options)
    , m_leaseValueCommitHash(std::move(leaseValueCommitHash))
{
}

void VLGitPushAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // The completion captures this shared pointer, so the action stays alive until the push has
    // reported back. shared_from_this() needs the action to be owned by a shared_ptr already.
    const auto self = std::static_pointer_cast<VLGitPushAction>(shared_from_this());
    manager<VLGitRemoteTransferManager>().pushRemote(m_remoteInfo, m_refSpec, m_leaseValueCommitHash,
                                                     m_options, [self](const ErrorPtr& error) {
                                                         // The result is handled on the main queue because
                                                         // actionDidFinish asserts the main thread.
                                                         MainQueue::async([self, error] {
                                                             if (error)
                                                                 self->actionDidFailWithError(error);
                                                             else
                                                                 self->actionDidFinish();
                                                         });
                                                     });
}

void VLGitPushAction::actionDidFinish()
{
    VL_ASSERT_MAIN_THREAD();
    setNeedsReloadBranches(true);
    setNeedsReloadRemotes(true);
    const QString remoteName = m_remoteInfo ? m_remoteInfo->name : QString::fromLatin1(ZODivLocalRemoteName);
    deliverUserNotificationWithTitle(
        QCoreApplication::translate("VLGitPushAction", "Push Remote Completed"),
        QCoreApplication::translate("VLGitPushAction", "Pushed %1 %2")
            .arg(remoteName, m_refSpec.isEmpty() ? QStringLiteral("<default>") : m_refSpec),
        m_remoteInfo ? m_remoteInfo->url : QString());
    VLGitAction::actionDidFinish();
}
