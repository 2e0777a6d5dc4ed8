/*
 * Runs the abort of the operation in progress through the working tree manager and supplies the
 * texts and the end notification that the base action uses.
 */
#include "VLGitAbortMergeAction.h"

#include "VLGitNotificationManager.h"
#include "VLGitWorkingTreeManager.h"

// The options apply an auto stash but save none, unlike those of the actions that start a merge.
VLGitAbortMergeAction::VLGitAbortMergeAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitMergeCommandAction(repository, VLGitWorkingCopyUpdateAction::AbortMerge,
                              VLGitWorkingCopyActionOptionAutoUpdateSubmodules |
                                  VLGitWorkingCopyActionOptionApplyAutoStash)
{
}

void VLGitAbortMergeAction::performMainAction(std::function<void(const ErrorPtr&)> completionHandler)
{
    workingTreeManager()->abortMergeWithCompletionHandler(std::move(completionHandler));
}

VLGitMergeCommandAction::Texts VLGitAbortMergeAction::texts() const
{
    return {QStringLiteral("Aborting merge…"), QStringLiteral("Aborted merge."),
            QStringLiteral("Finished aborting merge")};
}

QString VLGitAbortMergeAction::endNotificationName() const
{
    return QString::fromLatin1(VLGitRepositoryDidAbortMergeNotification);
}
