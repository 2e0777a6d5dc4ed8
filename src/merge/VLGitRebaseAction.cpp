/*
 * Runs a rebase as the base action's main step, through the working-tree manager. It posts the
 * merge notifications, so their observers hear of rebases too.
 */
#include "VLGitRebaseAction.h"

#include "Assert.h"
#include "VLGitErrors.h"
#include "VLGitNotificationManager.h"
#include "VLGitWorkingTreeManager.h"

VLGitRebaseAction::VLGitRebaseAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitMergeCommandAction(repository, VLGitWorkingCopyUpdateAction::Rebase,
                              VLGitWorkingCopyActionOptionSaveAutoStash | VLGitWorkingCopyActionOptionApplyAutoStash |
                                  VLGitWorkingCopyActionOptionAutoUpdateSubmodules)
{
}

bool VLGitRebaseAction::createsLeaseValueDespiteError() const
{
    // A conflict stop ends the action with an error although the rebase is under way; other
    // errors, and none, give false.
    return error() && VLGitErrors::isGitMergeConflictError(*error());
}

void VLGitRebaseAction::performMainAction(std::function<void(const ErrorPtr&)> completionHandler)
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
    // Unset bases are passed on as empty optionals, which makes it a plain rebase onto m_revision.
    workingTreeManager()->rebaseWithRevision(m_revision, m_currentBaseRevision, m_targetBaseRevision,
                                             unsigned(m_options), std::move(completionHandler),
                                             startCommitRecorder());
}

VLGitMergeCommandAction::Texts VLGitRebaseAction::texts() const
{
    const QString branch = headBranchRefName();
    // The two-argument arg() replaces both markers in one pass: a branch named 'a%2b' keeps its
    // '%2', where chained calls would put the revision there.
    return {QStringLiteral("Rebasing '%1' onto revision '%2'…").arg(branch, m_revision),
            QStringLiteral("Successfully rebased '%1' onto revision '%2'").arg(branch, m_revision),
            QStringLiteral("Finished rebasing '%1' onto revision '%2'").arg(branch, m_revision)};
}

QString VLGitRebaseAction::startNotificationName() const
{
    return QString::fromLatin1(VLGitRepositoryDidStartMergeNotification);
}

QString VLGitRebaseAction::endNotificationName() const
{
    return QString::fromLatin1(VLGitRepositoryDidFinishMergeNotification);
}
