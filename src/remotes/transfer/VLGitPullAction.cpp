#include "VLGitPullAction.h"

#include "VLGitErrors.h"
#include "VLGitNotificationManager.h"
#include "VLGitPullOperation.h"
#include "VLGitRemoteTransferManager.h"
#include "VLGitRepositoryOperation.h"
#include "VLGitViewHelpers.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitRepository.h"
#include "ZODivConstants.h"
#include "ZODivRepositoryCommand.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLGitPullAction", source);
}

} // namespace

VLGitPullAction::VLGitPullAction(const std::shared_ptr<VLGitRepository>& repository,
                                 std::optional<VLGitRemoteInfo> remoteInfo, QString refSpec, quint64 options)
    : VLGitWorkingCopyAction(repository)
    , m_remoteInfo(std::move(remoteInfo))
    , m_refSpec(std::move(refSpec))
    , m_options(options)
{
    // A pull that stops on conflicts leaves the stash waiting until the merge ends.
    setActionOptions(VLGitWorkingCopyActionOptionSaveAutoStash | VLGitWorkingCopyActionOptionApplyAutoStash |
                     VLGitWorkingCopyActionOptionAutoUpdateSubmodules);
    setUpdateAction(qint64(VLGitWorkingCopyUpdateAction::Pull));
}

QString VLGitPullAction::remoteName() const
{
    return m_remoteInfo ? m_remoteInfo->name : QString::fromLatin1(ZODivLocalRemoteName);
}

void VLGitPullAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    actionWillPerformMainAction();
    const ZODivRepository gitRepository = repository()->gitRepository();
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    const auto pullOperation = manager<VLGitRemoteTransferManager>().pullRemote(
        m_remoteInfo, m_refSpec, m_options,
        [weakSelf, gitRepository, proceed = mainActionCompletionHandler()](const VLGitPullOperation* pull,
                                                                           const ErrorPtr& error) {
            // Read as the pull ended, before anyone could commit on top: its undo goes back from there.
            if (const auto self = std::static_pointer_cast<VLGitPullAction>(weakSelf.lock());
                self && !MainQueue::isMainThread()) {
                self->m_headCommitHashAfterMainAction = ZODivRepositoryCommand::commitHashForRevision(
                                                            gitRepository, QStringLiteral("HEAD"), nullptr)
                                                            .value_or(QString());
                if (pull) {
                    self->m_commitsKeptThatTheRemoteDropped = pull->commitsKeptThatTheRemoteDropped();
                    self->m_trackingRefName = pull->trackingRefName();
                }
            }
            proceed(error);
        },
        // The progress says what git does now, and the working copy's Cancel goes off with it.
        [weakSelf] {
            MainQueue::async([weakSelf] {
                if (const auto self = std::static_pointer_cast<VLGitPullAction>(weakSelf.lock());
                    self && !self->isFinished() && !self->isAborted())
                    self->setProgressMessage(
                        (self->m_options & VLGitPullOptionRebase)
                            ? text("Rebasing onto what was pulled from '%1'…").arg(self->remoteName())
                            : text("Merging what was pulled from '%1'…").arg(self->remoteName()));
            });
        });
    m_pullOperation = pullOperation;
    if (const auto operation = pullOperation.lock())
        m_pullOperationIdentifier = operation->identifier();
}

bool VLGitPullAction::cancelMainAction()
{
    const auto operation = m_pullOperation.lock();
    if (!operation || operation->isFinished())
        return false;
    operation->cancel();
    return true;
}

bool VLGitPullAction::isCancellable() const
{
    // Once git has fetched, it merges or rebases, which Cancel never stops half-way (merge.md):
    // ended while a hook checked the merge's commit, git left the pulled changes staged as if they
    // were the user's own, with no merge in progress.
    const auto operation = std::dynamic_pointer_cast<VLGitPullOperation>(m_pullOperation.lock());
    return !operation || operation->isFinished() || !operation->hasFetched();
}

void VLGitPullAction::actionDidStart()
{
    VLGitWorkingCopyAction::actionDidStart();
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidStartMergeNotification));
}

void VLGitPullAction::actionWillPerformMainAction()
{
    VLGitWorkingCopyAction::actionWillPerformMainAction();
    setProgressMessage(text("Pulling from '%1'…").arg(remoteName()));
}

void VLGitPullAction::actionDidPerformMainAction()
{
    setProgressMessage(text("Successfully pulled from remote '%1'.").arg(remoteName()));
    VLGitWorkingCopyAction::actionDidPerformMainAction();
}

void VLGitPullAction::actionDidFailToPerformMainActionWithError(const ErrorPtr& error)
{
    if (error && VLGitErrors::isGitMergeConflictError(*error)) {
        m_stoppedOnConflicts = true;
        VLGitWorkingCopyAction::actionDidPerformMainAction();
        return;
    }
    VLGitWorkingCopyAction::actionDidFailToPerformMainActionWithError(error);
}

void VLGitPullAction::requestReloads()
{
    setNeedsReloadWorkingTreeStatus(true);
    setNeedsReloadBranches(true);
    setNeedsReloadRemotes(true);
    setNeedsReloadTags(true);
    setNeedsReloadSubmodules(true);
}

void VLGitPullAction::actionDidAbortWithError(const ErrorPtr& error)
{
    requestReloads();
    // The run itself ended well and its record says so; the local changes that did not come back
    // after it are the rest of what the user must read there.
    if (error && hasPerformedMainAction() && !m_pullOperationIdentifier.isEmpty())
        postNotificationWithName(
            QString::fromLatin1(VLGitPullDidNotRestoreLocalChangesNotification),
            {{QString::fromLatin1(VLGitRemoteActivityUserInfoRemoteActivityKey), m_pullOperationIdentifier},
             {QString::fromLatin1(VLGitNotificationErrorKey), QVariant::fromValue(error)}});
    VLGitWorkingCopyAction::actionDidAbortWithError(error);
}

void VLGitPullAction::actionDidFinish()
{
    const QString pulled = m_refSpec.isEmpty() ? QStringLiteral("<default>")
                                               : VLGitViewHelpers::displayTitleForRefSpec(m_refSpec);
    // A stop on conflicts is no failure, but the merge is not done: the user must hear where it waits.
    setProgressMessage(m_stoppedOnConflicts
                           ? text("Pulling from remote '%1' stopped on conflicts.").arg(remoteName())
                           : text("Finished pulling from remote '%1'.").arg(remoteName()));
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishMergeNotification));
    requestReloads();
    QString summary = text("Pulled %1 %2").arg(remoteName(), pulled);
    if (m_stoppedOnConflicts) {
        // A rebase (git-svn's always) waits for Continue: a commit would only add one on top of it.
        const bool rebased =
            (m_options & VLGitPullOptionRebase) || (m_remoteInfo && m_remoteInfo->isSVNRemote);
        summary =
            (rebased ? text("Pulling %1 %2 stopped on conflicts: resolve them in the working copy, then "
                            "continue the rebase.")
                     : text("Pulling %1 %2 stopped on conflicts: resolve them in the working copy, then "
                            "commit to conclude the merge."))
                .arg(remoteName(), pulled);
    }
    QString title = m_stoppedOnConflicts ? text("Pull Stopped on Conflicts") : text("Pull Remote Completed");
    // git merges a rewritten remote branch without a word: the commits its force-push dropped come
    // back with the merge, and the next push would publish them again.
    if (const int kept = m_commitsKeptThatTheRemoteDropped; kept > 0 && !m_stoppedOnConflicts) {
        const QString tracking = m_trackingRefName.mid(int(qstrlen("refs/remotes/")));
        title = text("Pull Kept Commits the Remote Dropped");
        summary = kept == 1
                      ? text("“%1” was rewritten on the remote, and the merge kept 1 commit it no longer "
                             "has. To leave it out, choose Undo Pull, then pull again with Rebase, or "
                             "reset the branch onto “%1”.")
                            .arg(tracking)
                      : text("“%1” was rewritten on the remote, and the merge kept %2 commits it no "
                             "longer has. To leave them out, choose Undo Pull, then pull again with "
                             "Rebase, or reset the branch onto “%1”.")
                            .arg(tracking)
                            .arg(kept);
        setProgressMessage(summary);
    }
    deliverUserNotificationWithTitle(title, summary, m_remoteInfo ? m_remoteInfo->url : QString());
    VLGitWorkingCopyAction::actionDidFinish();
}
