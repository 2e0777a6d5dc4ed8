#include "VLGitRenameBranchOperation.h"

#include "ZODivBranchCommands.h"

VLGitRenameBranchOperation::VLGitRenameBranchOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString refName, QString destinationRefName)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_refName(std::move(refName))
    , m_destinationRefName(std::move(destinationRefName))
{
}

QString VLGitRenameBranchOperation::title() const
{
    return QStringLiteral("Rename Branch");
}

VLGitRepositoryOperationType VLGitRenameBranchOperation::type() const
{
    return VLGitRepositoryOperationType::Branches;
}

bool VLGitRenameBranchOperation::isWriteOperation() const
{
    return true;
}

QStringList VLGitRenameBranchOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupBranches)};
}

void VLGitRenameBranchOperation::execute()
{
    ErrorPtr error;
    if (!ZODivBranchCommands::renameBranch(gitRepository(), m_refName, m_destinationRefName, &error))
        finishWithError(error);
}
