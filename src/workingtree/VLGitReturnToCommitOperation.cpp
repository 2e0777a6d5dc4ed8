/*
 * Undoes a merge-like command by passing the start commit, the end commit and the safeguard choice
 * to the merge manager's returnToCommit, whose failure becomes the operation's error.
 */
#include "VLGitReturnToCommitOperation.h"

#include "Assert.h"
#include "ZODivMergeManager.h"

VLGitReturnToCommitOperation::VLGitReturnToCommitOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString targetCommitHash, QString resultCommitHash,
    bool keepsSafeguard)
    : VLGitMergeProcessOperation(std::move(managedObjectContext), repository)
    , m_targetCommitHash(std::move(targetCommitHash))
    , m_resultCommitHash(std::move(resultCommitHash))
    , m_keepsSafeguard(keepsSafeguard)
{
    // Only the target commit is required here; an empty result hash is let through and handed to
    // the merge manager as it is.
    VL_PARAMETER_ASSERT(!m_targetCommitHash.isEmpty(), "targetCommitHash");
}

QString VLGitReturnToCommitOperation::title() const
{
    return QStringLiteral("Undo Merge");
}

void VLGitReturnToCommitOperation::execute()
{
    ErrorPtr error;
    if (!ZODivMergeManager::mergeManagerWithRepository(gitRepository())
             .returnToCommit(m_targetCommitHash, m_resultCommitHash, m_keepsSafeguard, &error))
        finishWithError(error);
}
