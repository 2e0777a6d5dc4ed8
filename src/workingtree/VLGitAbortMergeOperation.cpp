/*
 * Has the merge manager abort what is in progress in the repository, and passes on its error on
 * failure.
 */
#include "VLGitAbortMergeOperation.h"

#include "ZODivMergeManager.h"

QString VLGitAbortMergeOperation::title() const
{
    return QStringLiteral("Abort Merge");
}

void VLGitAbortMergeOperation::execute()
{
    ErrorPtr error;
    if (!ZODivMergeManager::mergeManagerWithRepository(gitRepository()).abortMerge(&error))
        finishWithError(error);
}
