/*
 * Unsets a branch's upstream and keeps the settings it had, so that they can be restored later.
 */
#include "VLGitRemoveBranchTrackingOperation.h"

#include "ZODivBranchCommands.h"

VLGitRemoveBranchTrackingOperation::VLGitRemoveBranchTrackingOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString refName)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Remove Branch Tracking"),
                                .type = VLGitRepositoryOperationType::Branches,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_refName(std::move(refName))
{
}

void VLGitRemoveBranchTrackingOperation::execute()
{
    ErrorPtr error;
    // Read before the unset, which takes these settings away; if the read fails, nothing is
    // removed.
    auto entries = ZODivBranchCommands::upstreamEntries(gitRepository(), m_refName, &error);
    if (!entries || !ZODivBranchCommands::unsetUpstream(gitRepository(), m_refName, &error)) {
        finishWithError(error);
        return;
    }
    // Kept only after the unset succeeded, so after a failure removedEntries() stays empty.
    m_removedEntries = std::move(*entries);
}
