/*
 * Rewrites the message of one commit through the working tree manager, announced to the
 * repository's observers as a merge. The start hook records the head's ref name, main() launches
 * the rewrite, and its callback returns to the main queue to report success or failure. Both
 * endings post the finish notification and ask for branches and status to be reloaded.
 */
#include "VLGitEditCommitMessageAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGPGKeyViewHelper.h"
#include "VLGitBranch.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitUser.h"
#include "VLGitWorkingTreeManager.h"

#include <QCoreApplication>

VLGitEditCommitMessageAction::VLGitEditCommitMessageAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitWorkingCopyAction(repository)
{
    // git stashes local changes around the rewrite itself (--autostash).
    setActionOptions(0);
    setUpdateAction(qint64(VLGitWorkingCopyUpdateAction::Rebase));
}

VLGitEditCommitMessageAction::~VLGitEditCommitMessageAction() = default;

void VLGitEditCommitMessageAction::actionWillStart()
{
    VLGitWorkingCopyAction::actionWillStart();
    const auto head = repository()->headBranch();
    // Read before the rewrite, for the closing message in actionDidFinish; null when there is no
    // head branch.
    m_originalRevision = head ? head->refName() : QString();
}

void VLGitEditCommitMessageAction::actionDidStart()
{
    VLGitWorkingCopyAction::actionDidStart();
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidStartMergeNotification));
}

void VLGitEditCommitMessageAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    actionWillPerformMainAction();
    setProgressMessage(
        QCoreApplication::translate("VLGitEditCommitMessageAction", "Edit commit message of revision '%1'…")
            .arg(m_revision));
    m_workingTreeManager = VLGitWorkingTreeManager::managerWithRepository(repository());
    // The callback's copy keeps the action alive until the result is in; shared_from_this() needs
    // the action to be owned by a shared_ptr already.
    const auto self = std::static_pointer_cast<VLGitEditCommitMessageAction>(shared_from_this());
    m_workingTreeManager->setCommitMessage(
        m_commitMessage, m_revision,
        [self](const QString& originalHeadCommitHash, const QString& headCommitHash, const ErrorPtr& error) {
            MainQueue::async([self, originalHeadCommitHash, headCommitHash, error] {
                // Both hashes are stored before the outcome is reported, on failure too, so the
                // handlers called next can read them.
                self->m_originalHeadCommitHash = originalHeadCommitHash;
                self->m_headCommitHash = headCommitHash;
                if (error)
                    self->actionDidFailToPerformMainActionWithError(error);
                else
                    self->actionDidPerformMainAction();
            });
        });
}

void VLGitEditCommitMessageAction::actionDidFinish()
{
    setProgressMessage(
        QCoreApplication::translate("VLGitEditCommitMessageAction",
                                    "Finished editing commit message of revision '%1' onto revision '%2'")
            .arg(m_originalRevision, m_revision));
    // Set ahead of the base call, which therefore runs with both reload requests in place.
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishMergeNotification));
    VLGitWorkingCopyAction::actionDidFinish();
}

void VLGitEditCommitMessageAction::actionDidAbortWithError(const ErrorPtr& error)
{
    // Balances the start notification on failure as well; without it, observers would see a merge
    // that never ends.
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishMergeNotification));
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    const auto user = repository()->user();
    // The signing key's fingerprint goes along so that a signing failure can be explained; it is a
    // null string without a user.
    VLGitWorkingCopyAction::actionDidAbortWithError(
        VLGPGKeyViewHelper::signingErrorSayingWhy(error, user ? user->gpgKeyFingerprint() : QString()));
}
