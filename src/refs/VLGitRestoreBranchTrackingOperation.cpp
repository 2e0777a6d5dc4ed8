/*
 * Writes a given list of settings back to one branch as a write operation in the branches group,
 * ending with an error if that fails.
 */
#include "VLGitRestoreBranchTrackingOperation.h"

#include "ZODivBranchCommands.h"

VLGitRestoreBranchTrackingOperation::VLGitRestoreBranchTrackingOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString refName,
    QList<std::pair<QString, QString>> entries)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Restore Branch Tracking"),
                                .type = VLGitRepositoryOperationType::Branches,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_refName(std::move(refName))
    , m_entries(std::move(entries))
{
}

// The pairs have the type that VLGitRemoveBranchTrackingOperation::removedEntries() returns, so
// its result can be passed in unchanged.
void VLGitRestoreBranchTrackingOperation::execute()
{
    ErrorPtr error;
    if (!ZODivBranchCommands::restoreBranchEntries(gitRepository(), m_refName, m_entries, &error))
        finishWithError(error);
}
