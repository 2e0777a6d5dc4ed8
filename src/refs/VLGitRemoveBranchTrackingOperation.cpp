#include "VLGitRemoveBranchTrackingOperation.h"

#include "ZODivBranchCommands.h"

VLGitRemoveBranchTrackingOperation::VLGitRemoveBranchTrackingOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString refName)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_refName(std::move(refName))
{
}

QString VLGitRemoveBranchTrackingOperation::title() const
{
    return QStringLiteral("Remove Branch Tracking");
}

VLGitRepositoryOperationType VLGitRemoveBranchTrackingOperation::type() const
{
    return VLGitRepositoryOperationType::Branches;
}

bool VLGitRemoveBranchTrackingOperation::isWriteOperation() const
{
    return true;
}

QStringList VLGitRemoveBranchTrackingOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupBranches)};
}

void VLGitRemoveBranchTrackingOperation::execute()
{
    ErrorPtr error;
    if (!ZODivBranchCommands::unsetUpstream(gitRepository(), m_refName, &error))
        finishWithError(error);
}
