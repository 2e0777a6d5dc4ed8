#include "VLGitContinueMergeOperation.h"

#include "ZODivMergeManager.h"

QString VLGitContinueMergeOperation::title() const
{
    return QStringLiteral("Continue Merge");
}

void VLGitContinueMergeOperation::execute()
{
    ErrorPtr error;
    if (!ZODivMergeManager::mergeManagerWithRepository(gitRepository()).continueMerge(false, &error))
        finishWithError(error);
}
