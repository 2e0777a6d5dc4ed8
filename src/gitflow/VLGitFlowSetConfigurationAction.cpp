#include "VLGitFlowSetConfigurationAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitFlowConfigManager.h"

VLGitFlowSetConfigurationAction::VLGitFlowSetConfigurationAction(
    const std::shared_ptr<VLGitRepository>& repository, VLGitFlowConfigurationInfo configuration)
    : VLGitAction(repository)
    , m_configuration(std::move(configuration))
{
}

void VLGitFlowSetConfigurationAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    manager<VLGitFlowConfigManager>().setGitFlowConfiguration(
        m_configuration, [end = actionEndingHandler()](const ErrorPtr& error) {
            MainQueue::async([end, error] { end(error); });
        });
}

void VLGitFlowSetConfigurationAction::actionDidFinish()
{
    setNeedsReloadRepositoryInfo(true);
    setNeedsReloadBranches(true);
    VLGitAction::actionDidFinish();
}
