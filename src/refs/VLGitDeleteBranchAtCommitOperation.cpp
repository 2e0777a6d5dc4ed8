/*
 * Runs one conditional deletion: execute gives ZODivBranchCommands both the branch name and the
 * commit it is expected to point at.
 */
#include "VLGitDeleteBranchAtCommitOperation.h"

#include "ZODivBranchCommands.h"

VLGitDeleteBranchAtCommitOperation::VLGitDeleteBranchAtCommitOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString name, QString commitHash)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Delete Branch"),
                                .type = VLGitRepositoryOperationType::Branches,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_name(std::move(name))
    , m_commitHash(std::move(commitHash))
{
}

void VLGitDeleteBranchAtCommitOperation::execute()
{
    ErrorPtr error;
    // If the branch was created at commit A and has since moved to B, the expected A no longer
    // matches, and the operation ends with an error instead of a deletion.
    if (!ZODivBranchCommands::deleteBranchAtCommit(gitRepository(), m_name, m_commitHash, &error))
        finishWithError(error);
}
