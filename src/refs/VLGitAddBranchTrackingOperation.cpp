#include "VLGitAddBranchTrackingOperation.h"

#include "ZODivBranchCommands.h"

VLGitAddBranchTrackingOperation::VLGitAddBranchTrackingOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString refName, QString upstreamRefName)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_refName(std::move(refName))
    , m_upstreamRefName(std::move(upstreamRefName))
{
}

QString VLGitAddBranchTrackingOperation::title() const
{
    return QStringLiteral("Add Branch Tracking");
}

VLGitRepositoryOperationType VLGitAddBranchTrackingOperation::type() const
{
    return VLGitRepositoryOperationType::Branches;
}

bool VLGitAddBranchTrackingOperation::isWriteOperation() const
{
    return true;
}

QStringList VLGitAddBranchTrackingOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupBranches)};
}

void VLGitAddBranchTrackingOperation::execute()
{
    ErrorPtr error;
    if (!ZODivBranchCommands::setUpstream(gitRepository(), m_refName, m_upstreamRefName, &error))
        finishWithError(error);
}
