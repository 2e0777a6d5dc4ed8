#include "VLGitDeleteBranchesOperation.h"

#include "ZODivBranchCommands.h"

VLGitDeleteBranchesOperation::VLGitDeleteBranchesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QStringList refNames, unsigned options)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_refNames(std::move(refNames))
    , m_options(options)
{
}

QString VLGitDeleteBranchesOperation::title() const
{
    return QStringLiteral("Delete Branches");
}

VLGitRepositoryOperationType VLGitDeleteBranchesOperation::type() const
{
    return VLGitRepositoryOperationType::Branches;
}

bool VLGitDeleteBranchesOperation::isWriteOperation() const
{
    return true;
}

QStringList VLGitDeleteBranchesOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupBranches)};
}

void VLGitDeleteBranchesOperation::execute()
{
    ErrorPtr error;
    if (!ZODivBranchCommands::deleteBranches(gitRepository(), m_refNames, (m_options & 1) != 0,
                                             &m_deletedRefNames, &error))
        finishWithError(error);
}
