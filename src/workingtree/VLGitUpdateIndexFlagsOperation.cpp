/*
 * Sets or clears the assume-unchanged flag for a list of entries. The base class keeps the entries
 * and this class the flags; execute() reads the flags to choose between two calls on the ZODiv
 * working tree manager, and both report failure in the same way.
 */
#include "VLGitUpdateIndexFlagsOperation.h"

#include "ZODivWorkingTreeManager.h"

VLGitUpdateIndexFlagsOperation::VLGitUpdateIndexFlagsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<VLGitWorkingTreeEntry> workingTreeEntries,
    unsigned indexFlags)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository,
                                       std::move(workingTreeEntries))
    , m_indexFlags(indexFlags)
{
}

std::shared_ptr<VLGitUpdateIndexFlagsOperation>
VLGitUpdateIndexFlagsOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository,
    const QList<VLGitWorkingTreeEntry>& workingTreeEntries, unsigned indexFlags)
{
    return std::make_shared<VLGitUpdateIndexFlagsOperation>(std::move(managedObjectContext), repository,
                                                            workingTreeEntries, indexFlags);
}

QString VLGitUpdateIndexFlagsOperation::title() const
{
    return QStringLiteral("Update Index Flags");
}

void VLGitUpdateIndexFlagsOperation::execute()
{
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository());
    ErrorPtr error;
    // Only bit 0 counts: flags 1 and 3 set the mark, 0 and 2 clear it. The choice holds for all
    // the paths, so entries that need different states take separate operations.
    const bool succeeded = (m_indexFlags & 1)
                               ? manager.setAssumeUnchangedFlagForFilePaths(filePaths(), &error)
                               : manager.unsetAssumeUnchangedFlagForFilePaths(filePaths(), &error);
    if (!succeeded)
        finishWithError(error);
}
