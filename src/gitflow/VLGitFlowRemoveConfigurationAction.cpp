#include "VLGitFlowRemoveConfigurationAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitFlowConfigManager.h"

void VLGitFlowRemoveConfigurationAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    manager<VLGitFlowConfigManager>().unsetGitFlowConfigurationWithCompletionHandler(
        [end = actionEndingHandler()](const ErrorPtr& error) {
            MainQueue::async([end, error] { end(error); });
        });
}

void VLGitFlowRemoveConfigurationAction::actionDidFinish()
{
    setNeedsReloadRepositoryInfo(true);
    VLGitAction::actionDidFinish();
}
