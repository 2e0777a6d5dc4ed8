/*
 * Runs the action that links remotes to service repositories, either quietly or as a user command
 * that reports its error.
 */
#include "VLRemotesRepositoryCommands.h"

#include "Assert.h"
#include "VLGitUpdateRemotesToServiceRepositoriesAction.h"

void VLRemotesRepositoryCommands::reloadRemoteToServiceRepositoryMappings()
{
    performAction(std::make_shared<VLGitUpdateRemotesToServiceRepositoriesAction>(repository()),
                  [](const ErrorPtr&) { VL_ASSERT_MAIN_THREAD(); });
}

void VLRemotesRepositoryCommands::updateServiceRepositories()
{
    updateServiceRepositoriesWithCompletionHandler({});
}

void VLRemotesRepositoryCommands::updateServiceRepositoriesWithCompletionHandler(
    VLAction::CompletionHandler completionHandler)
{
    performAction(
        std::make_shared<VLGitUpdateRemotesToServiceRepositoriesAction>(repository()),
        [weak = weakController(), completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            VL_ASSERT_MAIN_THREAD();
            // The error is presented only while the commands still exist, but the completion
            // handler runs either way, with a null error on success. A caller waiting for it is
            // thus answered even if the controller has gone.
            if (const auto commands = lockCommands(weak); commands && error)
                commands->presentError(error);
            if (completionHandler)
                completionHandler(error);
        });
}
