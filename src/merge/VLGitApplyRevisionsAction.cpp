/*
 * Runs a cherry-pick or a revert of the set revisions as one action, with the kind given at
 * construction choosing the update action, the git command and the texts. Revisions, mainline and
 * options have to be set before the action runs, since they are read only then.
 */
#include "VLGitApplyRevisionsAction.h"

#include "Assert.h"
#include "VLGitNotificationManager.h"
#include "VLGitWorkingTreeManager.h"

VLGitApplyRevisionsAction::VLGitApplyRevisionsAction(const std::shared_ptr<VLGitRepository>& repository,
                                                     Kind kind)
    : VLGitMergeCommandAction(repository,
                              kind == Kind::CherryPick ? VLGitWorkingCopyUpdateAction::CherryPick
                                                       : VLGitWorkingCopyUpdateAction::Revert,
                              VLGitWorkingCopyActionOptionSaveAutoStash | VLGitWorkingCopyActionOptionApplyAutoStash |
                                  VLGitWorkingCopyActionOptionAutoUpdateSubmodules)
    , m_kind(kind)
{
}

// Needs at least one revision. The kind picks the command, and both commands get the completion
// handler and a commit recorder.
void VLGitApplyRevisionsAction::performMainAction(std::function<void(const ErrorPtr&)> completionHandler)
{
    VL_PARAMETER_ASSERT(!m_revisions.isEmpty(), "revisions");
    // Only bit 1 reaches a revert: options of 3 arrive as 3 at a cherry-pick and as 3 & 1 = 1 at a
    // revert.
    if (m_kind == Kind::CherryPick)
        workingTreeManager()->cherryPickRevisions(m_revisions, unsigned(m_mainline), unsigned(m_options),
                                                  std::move(completionHandler), startCommitRecorder());
    else
        // git has no fast-forward for a revert.
        workingTreeManager()->revertRevisions(m_revisions, unsigned(m_mainline), unsigned(m_options & 1),
                                              std::move(completionHandler), startCommitRecorder());
}

VLGitMergeCommandAction::Texts VLGitApplyRevisionsAction::texts() const
{
    // One revision reads "1 revision", three read "3 revisions".
    const QString count = m_revisions.size() == 1 ? QStringLiteral("1 revision")
                                                  : QStringLiteral("%1 revisions").arg(m_revisions.size());
    if (m_kind == Kind::CherryPick)
        return {QStringLiteral("Cherry-picking %1…").arg(count),
                QStringLiteral("Cherry-picked %1").arg(count),
                QStringLiteral("Finished cherry-picking %1").arg(count)};
    return {QStringLiteral("Reverting %1…").arg(count), QStringLiteral("Reverted %1").arg(count),
            QStringLiteral("Finished reverting %1").arg(count)};
}

QString VLGitApplyRevisionsAction::startNotificationName() const
{
    // Both kinds post the merge notifications, so observers of a merge hear of them too.
    return QString::fromLatin1(VLGitRepositoryDidStartMergeNotification);
}

QString VLGitApplyRevisionsAction::endNotificationName() const
{
    return QString::fromLatin1(VLGitRepositoryDidFinishMergeNotification);
}
