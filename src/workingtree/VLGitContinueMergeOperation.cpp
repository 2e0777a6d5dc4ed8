/*
 * Hands the step over to the merge manager of the repository; the skip flag chooses both the title
 * and what continueMerge does.
 */
#include "VLGitContinueMergeOperation.h"

#include "ZODivMergeManager.h"

QString VLGitContinueMergeOperation::title() const
{
    return m_skipsCurrentStep ? QStringLiteral("Skip Merge Step") : QStringLiteral("Continue Merge");
}

void VLGitContinueMergeOperation::execute()
{
    ErrorPtr error;
    if (!ZODivMergeManager::mergeManagerWithRepository(gitRepository())
             .continueMerge(m_skipsCurrentStep, &error))
        finishWithError(error);
}
