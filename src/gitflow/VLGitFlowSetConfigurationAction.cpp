/*
 * Sends the configuration to the repository's config manager from the main thread. What its
 * completion handler delivers, the earlier entries, the created branches and the error, goes to
 * the main queue, where the action stores both lists and ends.
 */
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
                                      const QList<std::pair<QString, QString>>& createdBranches,
                                      const ErrorPtr& error) {
            // The captured self keeps the action alive until this block has run.
            MainQueue::async([self, end, entriesBefore, createdBranches, error] {
                // Both lists are in place before end(), also when there is an error, so whoever is
                // told of the end can read them at once.
                self->m_entriesBefore = entriesBefore;
                self->m_createdBranches = createdBranches;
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
