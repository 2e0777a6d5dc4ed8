/*
 * Asks the base action for a reset with auto-stash and automatic submodule updates, then hands
 * both commits to the working tree manager, which reports the outcome through the completion
 * handler.
 */
#include "VLGitReturnToCommitAction.h"

#include "Assert.h"
#include "VLGitWorkingTreeManager.h"

VLGitReturnToCommitAction::VLGitReturnToCommitAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitMergeCommandAction(repository, VLGitWorkingCopyUpdateAction::Reset,
                              VLGitWorkingCopyActionOptionApplyAutoStash |
                                  VLGitWorkingCopyActionOptionAutoUpdateSubmodules)
{
}

void VLGitReturnToCommitAction::performMainAction(std::function<void(const ErrorPtr&)> completionHandler)
{
    // The target has to be set before the action runs. The result commit may stay empty and is
    // passed on as it is.
    VL_PARAMETER_ASSERT(!m_targetCommitHash.isEmpty(), "targetCommitHash");
    workingTreeManager()->returnToCommit(m_targetCommitHash, m_resultCommitHash, m_keepsSafeguard,
                                         std::move(completionHandler));
}

VLGitMergeCommandAction::Texts VLGitReturnToCommitAction::texts() const
{
    return {QStringLiteral("Resetting Working Copy…"), QStringLiteral("Reset Working Copy."),
            QStringLiteral("Finished resetting Working Copy.")};
}
