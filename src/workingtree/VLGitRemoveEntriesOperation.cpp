/*
 * Splits the given entries into files and submodules and removes the two groups with separate
 * manager calls, files first.
 */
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
    QList<QByteArray> files;
    QList<QByteArray> submodules;
    // The conditional picks the list to append to; both lists keep the order of the entries.
    // Entries a, sub, b with sub a submodule give files a, b and submodules sub.
    for (const VLGitWorkingTreeEntry& entry : workingTreeEntries())
        (entry.isSubmodule() ? submodules : files).append(entry.filePath());
    const ZODivWorkingTreeManager manager = ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository());
    ErrorPtr error;
    // The || stops at the first failure: when the files fail, the submodules are not tried. When
    // the submodules fail, the call for the files has already succeeded and is not taken back
    // here.
    if (!manager.removeFiles(files, &error) || !manager.removeSubmodules(submodules, &error))
        finishWithError(error);
}
