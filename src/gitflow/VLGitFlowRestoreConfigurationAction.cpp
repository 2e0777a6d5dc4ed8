/*
 * Hands the saved entries and the created branches to the repository's config manager and ends the
 * action on the main queue with whatever error comes back.
 */
#include "VLGitFlowRestoreConfigurationAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitFlowConfigManager.h"

VLGitFlowRestoreConfigurationAction::VLGitFlowRestoreConfigurationAction(
    const std::shared_ptr<VLGitRepository>& repository, QList<std::pair<QString, QString>> entries,
    QList<std::pair<QString, QString>> createdBranches)
    : VLGitAction(repository)
    , m_entries(std::move(entries))
    , m_createdBranches(std::move(createdBranches))
{
}

void VLGitFlowRestoreConfigurationAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    manager<VLGitFlowConfigManager>().restoreGitFlowConfiguration(
        m_entries, m_createdBranches, [end = actionEndingHandler()](const ErrorPtr& error) {
            MainQueue::async([end, error] { end(error); });
        });
}

void VLGitFlowRestoreConfigurationAction::actionDidFinish()
{
    setNeedsReloadRepositoryInfo(true);
    // Restoring may also delete branches that turning git-flow on had made, so a branch list read
    // earlier can be out of date too.
    setNeedsReloadBranches(true);
    VLGitAction::actionDidFinish();
}
