#include "VLRemotesRepositoryCommands.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLAddRemoteToRepositoryViewController.h"
#include "VLAddSVNRemoteToRepositoryViewController.h"
#include "VLGitAddRemoteAction.h"
#include "VLGitDeleteRemotesAction.h"
#include "VLGitRemote.h"
#include "VLGitRemoteTransferManager.h"
#include "VLGitRepository.h"

void VLRemotesRepositoryCommands::addRemote()
{
    showSheet([&] { return std::make_unique<VLAddRemoteToRepositoryViewController>(repository()); },
              [](VLRemotesRepositoryCommands& self, VLAddRemoteToRepositoryViewController& dialogue) {
                  self.addRemoteWithName(dialogue.remoteName(), dialogue.remoteConnection());
              });
}

void VLRemotesRepositoryCommands::addSVNRemote()
{
    showSheet([&] { return std::make_unique<VLAddSVNRemoteToRepositoryViewController>(repository()); },
              [](VLRemotesRepositoryCommands& self, VLAddSVNRemoteToRepositoryViewController& dialogue) {
                  self.addRemoteWithName(dialogue.remoteName(), dialogue.remoteConnection(),
                                         dialogue.svnLayout());
              });
}

void VLRemotesRepositoryCommands::addRemoteWithName(const QString& name,
                                                    const VLGitRemoteConnectionPtr& connection,
                                                    const ZODivSVNLayout& svnLayout)
{
    if (!connection)
        return;
    auto action = std::make_shared<VLGitAddRemoteAction>(repository(), name, connection, svnLayout);
    action->setUndoAction(registerUndo([name, connection, svnLayout](VLRemotesRepositoryCommands& commands) {
        commands.registerUndo([name, connection, svnLayout](VLRemotesRepositoryCommands& redo) {
            redo.addRemoteWithName(name, connection, svnLayout);
        });
        commands.performSilently(
            std::make_shared<VLGitDeleteRemotesAction>(commands.repository(), QStringList{name}));
    }));
    setUndoActionName(QStringLiteral("Add Remote"));
    const std::weak_ptr<VLGitRepositoryController> controller = weakController();
    performUndoableAction(action, [controller, name] {
        if (const auto commands = lockCommands(controller))
            commands->fetchRemoteNamed(name);
    });
}

// As a manual fetch: its error is shown, while the remote stays added.
void VLRemotesRepositoryCommands::fetchRemoteNamed(const QString& name)
{
    const auto remote = repository()->remoteForName(name);
    VL_ASSERT(remote, QStringLiteral("Expecting valid remote"));
    if (!remote)
        return;
    const std::weak_ptr<VLGitRepositoryController> controller = weakController();
    VLGitRemoteTransferManager::managerWithRepository(repository())
        ->fetchRemote(VLGitRemoteInfo::remoteInfoWithRemote(*remote), {}, 0,
                      [controller](const std::optional<VLGitFetchResult>&, const ErrorPtr& error) {
                          MainQueue::async([controller, error] {
                              const auto commands = lockCommands(controller);
                              if (!commands)
                                  return;
                              if (error)
                                  commands->presentError(error);
                              commands->controller().reloadWithOptions(
                                  qint64(VLGitReloadRepositoryOption::Remotes) |
                                  qint64(VLGitReloadRepositoryOption::Branches));
                          });
                      });
}
