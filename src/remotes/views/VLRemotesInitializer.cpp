#include "VLRemotesInitializer.h"

#include "VLAskpassPromptController.h"
#include "VLGitErrorController.h"
#include "VLGitRemote.h"
#include "VLGitRemotesManagers.h"
#include "VLRemotesMenuController.h"
#include "VLRemotesRepositoryCommands.h"
#include "VLRepositoryViewController.h"

void VLRemotesInitializer::install()
{
    VLGitRemotesManagers::install();
    VLAskpassPromptController::install();
    VLRemotesMenuController::installInMainWindows();
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("addRemote:"),
        {.perform = [](const std::shared_ptr<VLGitRepository>& repository,
                       QObject*) { VLRemotesRepositoryCommands::forRepository(repository).addRemote(); },
         .isEnabled = {}});
    VLGitErrorController::setRemoteConnectionEditor([](const std::shared_ptr<VLGitRemote>& remote) {
        if (const auto repository = remote ? remote->repository() : nullptr)
            VLRemotesRepositoryCommands::forRepository(repository).editFetchURLForRemote(remote);
    });
}
