#include "VLGitFlowRestoreConfigurationAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitFlowConfigManager.h"

VLGitFlowRestoreConfigurationAction::VLGitFlowRestoreConfigurationAction(
    const std::shared_ptr<VLGitRepository>& repository, QList<std::pair<QString, QString>> entries)
    : VLGitAction(repository)
    , m_entries(std::move(entries))
{
}

void VLGitFlowRestoreConfigurationAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    manager<VLGitFlowConfigManager>().restoreGitFlowConfiguration(
        m_entries, [end = actionEndingHandler()](const ErrorPtr& error) {
            MainQueue::async([end, error] { end(error); });
        });
}

void VLGitFlowRestoreConfigurationAction::actionDidFinish()
{
    setNeedsReloadRepositoryInfo(true);
    setNeedsReloadBranches(true);
    VLGitAction::actionDidFinish();
}
