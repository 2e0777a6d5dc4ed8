/*
 * Renames a branch as a write operation in the branches group, handing both names to
 * ZODivBranchCommands and ending with its error if the rename fails.
 */
#include "VLGitRenameBranchOperation.h"

#include "ZODivBranchCommands.h"

VLGitRenameBranchOperation::VLGitRenameBranchOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString refName, QString destinationRefName)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Rename Branch"),
                                .type = VLGitRepositoryOperationType::Branches,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_refName(std::move(refName))
    , m_destinationRefName(std::move(destinationRefName))
{
}

void VLGitRenameBranchOperation::execute()
{
    ErrorPtr error;
    // Only a failure is reported explicitly; after a successful rename execute() simply returns.
    if (!ZODivBranchCommands::renameBranch(gitRepository(), m_refName, m_destinationRefName, &error))
        finishWithError(error);
}
