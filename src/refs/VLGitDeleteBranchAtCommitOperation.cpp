#include "VLGitDeleteBranchAtCommitOperation.h"

#include "ZODivBranchCommands.h"

VLGitDeleteBranchAtCommitOperation::VLGitDeleteBranchAtCommitOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const std::shared_ptr<VLGitRepository>& repository,
    QString name, QString commitHash)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_name(std::move(name))
    , m_commitHash(std::move(commitHash))
{
}

QString VLGitDeleteBranchAtCommitOperation::title() const
{
    return QStringLiteral("Delete Branch");
}

VLGitRepositoryOperationType VLGitDeleteBranchAtCommitOperation::type() const
{
    return VLGitRepositoryOperationType::Branches;
}

bool VLGitDeleteBranchAtCommitOperation::isWriteOperation() const
{
    return true;
}

QStringList VLGitDeleteBranchAtCommitOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupBranches)};
}

void VLGitDeleteBranchAtCommitOperation::execute()
{
    ErrorPtr error;
    if (!ZODivBranchCommands::deleteBranchAtCommit(gitRepository(), m_name, m_commitHash, &error))
        finishWithError(error);
}
