#include "VLRemotesRepositoryCommands.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLAddRemoteToRepositoryViewController.h"
#include "VLAddSVNRemoteToRepositoryViewController.h"
#include "VLAskpassPromptServer.h"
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
    performUndoableAction(action, [controller, name, promptSession = connection->promptSessionIdentifier] {
        if (const auto commands = lockCommands(controller))
            commands->fetchRemoteNamed(name, promptSession);
    });
}

// As a manual fetch: its error is shown, while the remote stays added.
void VLRemotesRepositoryCommands::fetchRemoteNamed(const QString& name, const QString& promptSession)
{
    const auto remote = repository()->remoteForName(name);
    VL_ASSERT(remote, QStringLiteral("Expecting valid remote"));
    if (!remote)
        return;
    VLGitRemoteInfo remoteInfo = VLGitRemoteInfo::remoteInfoWithRemote(*remote);
    if (remoteInfo.downstreamRemoteConnection && !promptSession.isEmpty()) {
        auto connection = std::make_shared<VLGitRemoteConnection>(*remoteInfo.downstreamRemoteConnection);
        connection->promptSessionIdentifier = promptSession;
        remoteInfo.downstreamRemoteConnection = std::move(connection);
    }
    const std::weak_ptr<VLGitRepositoryController> controller = weakController();
    VLGitRemoteTransferManager::managerWithRepository(repository())
        ->fetchRemote(remoteInfo, {}, 0,
                      [controller, promptSession](const std::optional<VLGitFetchResult>&, const ErrorPtr& error) {
                          MainQueue::async([controller, promptSession, error] {
                              // The sheet's answers served this fetch; none is sent again by itself.
                              if (!promptSession.isEmpty())
                                  VLAskpassPromptServer::sharedServer().forgetAnswersOfSession(promptSession);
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
