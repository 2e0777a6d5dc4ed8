#include "VLGitDeleteBranchesOperation.h"

#include "ZODivBranchCommands.h"

VLGitDeleteBranchesOperation::VLGitDeleteBranchesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QStringList refNames, unsigned options)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Delete Branches"),
                                .type = VLGitRepositoryOperationType::Branches,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_refNames(std::move(refNames))
    , m_options(options)
{
}

void VLGitDeleteBranchesOperation::execute()
{
    ErrorPtr error;
    if (!ZODivBranchCommands::deleteBranches(gitRepository(), m_refNames, (m_options & 1) != 0,
                                             &m_deletedRefNames, &error))
        finishWithError(error);
}
