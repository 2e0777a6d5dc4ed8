/*
 * Takes a given list of entries out of the index: the factory stores them in the operation, and
 * execute() passes their paths to the ZODiv working tree manager.
 */
#include "VLGitUntrackEntriesOperation.h"

#include "ZODivWorkingTreeManager.h"

std::shared_ptr<VLGitUntrackEntriesOperation> VLGitUntrackEntriesOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository,
    const QList<VLGitWorkingTreeEntry>& workingTreeEntries)
{
    return std::make_shared<VLGitUntrackEntriesOperation>(std::move(managedObjectContext), repository,
                                                          workingTreeEntries);
}

QString VLGitUntrackEntriesOperation::title() const
{
    return QStringLiteral("Untrack Working Tree Entries");
}

void VLGitUntrackEntriesOperation::execute()
{
    ErrorPtr error;
    // The paths come from the base class; a false result ends the operation with the error that
    // was filled in.
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
             .untrackFiles(filePaths(), &error))
        finishWithError(error);
}
