/*
 * Runs one git command that gives a branch its upstream, as a write operation in the branches
 * group; both ref names are fixed at construction and read when execute() runs.
 */
#include "VLGitAddBranchTrackingOperation.h"

#include "ZODivBranchCommands.h"

VLGitAddBranchTrackingOperation::VLGitAddBranchTrackingOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString refName, QString upstreamRefName)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Add Branch Tracking"),
                                .type = VLGitRepositoryOperationType::Branches,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_refName(std::move(refName))
    , m_upstreamRefName(std::move(upstreamRefName))
{
}

void VLGitAddBranchTrackingOperation::execute()
{
    // Only a failure is reported from here; after a success execute() simply returns.
    ErrorPtr error;
    if (!ZODivBranchCommands::setUpstream(gitRepository(), m_refName, m_upstreamRefName, &error))
        finishWithError(error);
}
