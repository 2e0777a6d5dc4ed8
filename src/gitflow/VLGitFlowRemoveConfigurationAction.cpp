/*
 * Starts the removal through the repository's VLGitFlowConfigManager on the main thread, then
 * carries the removed entries and the error from the completion handler to the main queue and ends
 * the action there.
 */
#include "VLGitFlowRemoveConfigurationAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitFlowConfigManager.h"

void VLGitFlowRemoveConfigurationAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    manager<VLGitFlowConfigManager>().unsetGitFlowConfigurationWithCompletionHandler(
        [self = std::static_pointer_cast<VLGitFlowRemoveConfigurationAction>(shared_from_this()),
         end = actionEndingHandler()](const QList<std::pair<QString, QString>>& removedEntries,
                                      const ErrorPtr& error) {
            MainQueue::async([self, end, removedEntries, error] {
                // Stored before end(), so that code reacting to the end of the action already
                // finds the entries; the captured self keeps the action alive until then.
                self->m_removedEntries = removedEntries;
                end(error);
            });
        });
}

void VLGitFlowRemoveConfigurationAction::actionDidFinish()
{
    setNeedsReloadRepositoryInfo(true);
    VLGitAction::actionDidFinish();
}
