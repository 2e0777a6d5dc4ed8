/*
 * Moves HEAD from a commit back to its parent. Both hashes are fixed at construction and go to the
 * ZODiv working tree manager together, the commit HEAD is expected at first.
 */
#include "VLGitUndoCommitOperation.h"

#include "Assert.h"
#include "ZODivWorkingTreeManager.h"

VLGitUndoCommitOperation::VLGitUndoCommitOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository,
                                                   QString commitHash, QString parentCommitHash)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository, {})
    , m_commitHash(std::move(commitHash))
    , m_parentCommitHash(std::move(parentCommitHash))
{
    // Checks the members, since the parameters have been moved from by now.
    VL_PARAMETER_ASSERT(!m_commitHash.isEmpty(), "commitHash");
    // A root commit has no parent to name, so it cannot be taken back this way.
    VL_PARAMETER_ASSERT(!m_parentCommitHash.isEmpty(), "parentCommitHash");
}

QString VLGitUndoCommitOperation::title() const
{
    return QStringLiteral("Undo Commit");
}

void VLGitUndoCommitOperation::execute()
{
    ErrorPtr error;
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
             .moveHeadFromCommit(m_commitHash, m_parentCommitHash, &error))
        finishWithError(error);
}
