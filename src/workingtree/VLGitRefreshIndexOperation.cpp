/*
 * Runs the working-tree manager's refreshIndex() as an operation and reports a failure through
 * finishWithError().
 */
#include "VLGitRefreshIndexOperation.h"

#include "ZODivWorkingTreeManager.h"

// The base class gets an empty entry list because refreshIndex() takes no paths: the work concerns
// the index as a whole, not chosen entries.
VLGitRefreshIndexOperation::VLGitRefreshIndexOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository, {})
{
}

QString VLGitRefreshIndexOperation::title() const
{
    return QStringLiteral("Refresh Index");
}

void VLGitRefreshIndexOperation::execute()
{
    ErrorPtr error;
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository()).refreshIndex(&error))
        finishWithError(error);
}
