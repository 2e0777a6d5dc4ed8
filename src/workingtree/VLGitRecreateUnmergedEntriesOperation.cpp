#include "VLGitRecreateUnmergedEntriesOperation.h"

#include "Error.h"
#include "ZODivWorkingTreeManager.h"

QString VLGitRecreateUnmergedEntriesOperation::title() const
{
    return QStringLiteral("Recreate Unmerged Entries");
}

void VLGitRecreateUnmergedEntriesOperation::execute()
{
    QList<QByteArray> unmergedPaths;
    for (const VLGitWorkingTreeEntry& entry : workingTreeEntries()) {
        if (entry.isUnmerged())
            unmergedPaths.append(entry.filePath());
    }
    ErrorPtr error;
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
             .recreateConflictsOfFiles(unmergedPaths, &error))
        finishWithError(error);
}
