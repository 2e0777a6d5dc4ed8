#include "VLGitMergeCommandAction.h"

#include "Assert.h"
#include "VLGitWorkingTreeManager.h"

VLGitMergeCommandAction::VLGitMergeCommandAction(const std::shared_ptr<VLGitRepository>& repository,
                                                 VLGitWorkingCopyUpdateAction updateAction,
                                                 quint64 actionOptions)
    : VLGitWorkingCopyAction(repository)
{
    setUpdateAction(qint64(updateAction));
    setActionOptions(actionOptions);
}

std::shared_ptr<VLGitWorkingTreeManager> VLGitMergeCommandAction::workingTreeManager() const
{
    return VLGitWorkingTreeManager::managerWithRepository(repository());
}

void VLGitMergeCommandAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    actionWillPerformMainAction();
    performMainAction(mainActionCompletionHandler());
}

void VLGitMergeCommandAction::actionDidStart()
{
    VLGitWorkingCopyAction::actionDidStart();
    if (const QString name = startNotificationName(); !name.isEmpty())
        postNotificationWithName(name);
}

void VLGitMergeCommandAction::actionWillPerformMainAction()
{
    setProgressMessage(texts().performing);
}

void VLGitMergeCommandAction::actionDidPerformMainAction()
{
    setProgressMessage(texts().performed);
    VLGitWorkingCopyAction::actionDidPerformMainAction();
}

void VLGitMergeCommandAction::actionDidAbortWithError(const ErrorPtr& error)
{
    postEndNotification();
    VLGitWorkingCopyAction::actionDidAbortWithError(error);
}

void VLGitMergeCommandAction::actionDidFinish()
{
    setProgressMessage(texts().finished);
    postEndNotification();
    VLGitWorkingCopyAction::actionDidFinish();
}

void VLGitMergeCommandAction::postEndNotification()
{
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    if (const QString name = endNotificationName(); !name.isEmpty())
        postNotificationWithName(name);
}
