/*
 * Stages a given list of entries: the factory stores them in the operation, and execute() later
 * passes their paths to the ZODiv working tree manager.
 */
#include "VLGitStageEntriesOperation.h"

#include "ZODivWorkingTreeManager.h"

std::shared_ptr<VLGitStageEntriesOperation> VLGitStageEntriesOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository,
    const QList<VLGitWorkingTreeEntry>& workingTreeEntries)
{
    return std::make_shared<VLGitStageEntriesOperation>(std::move(managedObjectContext), repository,
                                                        workingTreeEntries);
}

QString VLGitStageEntriesOperation::title() const
{
    return QStringLiteral("Stage Entries");
}

void VLGitStageEntriesOperation::execute()
{
    ErrorPtr error;
    // The paths come from the base class, which received the entries at construction; a false
    // result ends the operation with the error.
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
             .stageFiles(filePaths(), &error))
        finishWithError(error);
}
