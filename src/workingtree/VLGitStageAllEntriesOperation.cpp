/*
 * Stages the whole working tree with one call to the ZODiv working tree manager and passes a
 * failure on to finishWithError().
 */
#include "VLGitStageAllEntriesOperation.h"

#include "ZODivWorkingTreeManager.h"

// The base class gets an empty entry list because the command covers everything and takes no
// paths.
VLGitStageAllEntriesOperation::VLGitStageAllEntriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository, {})
{
}

std::shared_ptr<VLGitStageAllEntriesOperation>
VLGitStageAllEntriesOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitStageAllEntriesOperation>(std::move(managedObjectContext), repository);
}

QString VLGitStageAllEntriesOperation::title() const
{
    return QStringLiteral("Stage All Entries");
}

VLGitRepositoryOperationType VLGitStageAllEntriesOperation::type() const
{
    // The activity log has always filed it under the base kind.
    return VLGitRepositoryOperationType::Refs;
}

void VLGitStageAllEntriesOperation::execute()
{
    ErrorPtr error;
    // The result decides whether there was a failure; error only carries the reason. On success
    // execute() just returns.
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository()).stageAllFiles(&error))
        finishWithError(error);
}
