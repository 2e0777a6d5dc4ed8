#include "VLGitRemoveEntriesOperation.h"

#include "ZODivWorkingTreeManager.h"

std::shared_ptr<VLGitRemoveEntriesOperation> VLGitRemoveEntriesOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository,
    const QList<VLGitWorkingTreeEntry>& workingTreeEntries)
{
    return std::make_shared<VLGitRemoveEntriesOperation>(std::move(managedObjectContext), repository,
                                                         workingTreeEntries);
}

QString VLGitRemoveEntriesOperation::title() const
{
    return QStringLiteral("Remove Working Tree Entries");
}

void VLGitRemoveEntriesOperation::execute()
{
    ErrorPtr error;
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
             .removeFiles(filePaths(), &error))
        finishWithError(error);
}
