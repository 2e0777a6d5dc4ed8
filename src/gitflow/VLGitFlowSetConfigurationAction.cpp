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
        m_configuration,
        [self = std::static_pointer_cast<VLGitFlowSetConfigurationAction>(shared_from_this()),
         end = actionEndingHandler()](const QList<std::pair<QString, QString>>& entriesBefore,
                                      const ErrorPtr& error) {
            MainQueue::async([self, end, entriesBefore, error] {
                self->m_entriesBefore = entriesBefore;
                end(error);
            });
        });
}

void VLGitFlowSetConfigurationAction::actionDidFinish()
{
    setNeedsReloadRepositoryInfo(true);
    setNeedsReloadBranches(true);
    VLGitAction::actionDidFinish();
}
