/*
 * Unstages everything with one call to the ZODiv working tree manager and passes a failure on to
 * finishWithError().
 */
#include "VLGitUnstageAllEntriesOperation.h"

#include "ZODivWorkingTreeManager.h"

// No entries go to the base class: the command works on the whole index, so there is no list to
// keep.
VLGitUnstageAllEntriesOperation::VLGitUnstageAllEntriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository, {})
{
}

std::shared_ptr<VLGitUnstageAllEntriesOperation>
VLGitUnstageAllEntriesOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitUnstageAllEntriesOperation>(std::move(managedObjectContext), repository);
}

QString VLGitUnstageAllEntriesOperation::title() const
{
    return QStringLiteral("Unstage All Working Tree Entries");
}

void VLGitUnstageAllEntriesOperation::execute()
{
    ErrorPtr error;
    // Only a false result is reported; on success execute() returns without a word.
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository()).unstageAllFiles(&error))
        finishWithError(error);
}
