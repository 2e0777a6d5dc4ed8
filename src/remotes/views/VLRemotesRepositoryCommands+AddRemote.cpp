/*
 * Adds a remote, fetches it and makes the adding undoable. A sheet supplies name and connection,
 * addRemoteWithName() performs the action and continues with fetchRemoteNamed(), and
 * undoAddRemote() registers addRemoteWithName() as its redo, so the two call each other with the
 * same captured values. When the fetch is over, remotes and branches are reloaded, and an SVN
 * remote that brought no branches is reported. The callbacks hold the repository controller weakly
 * and stop when lockCommands() returns nothing.
 */
#include "VLRemotesRepositoryCommands.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLAddRemoteToRepositoryViewController.h"
#include "VLAddSVNRemoteToRepositoryViewController.h"
#include "VLAskpassPromptServer.h"
#include "VLGitAddRemoteAction.h"
#include "VLGitDeleteRemotesAction.h"
#include "VLGitErrors.h"
#include "VLGitRemote.h"
#include "VLGitRemoteTransferManager.h"
#include "VLGitRepository.h"
#include "VLGitUndoAddRemoteAction.h"

#include <QCoreApplication>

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
    // Without a connection nothing is added and no undo step is registered; the code below
    // dereferences it unchecked.
    if (!connection)
        return;
    auto action = std::make_shared<VLGitAddRemoteAction>(repository(), name, connection, svnLayout);
    // The undo step is registered before the action runs and is handed to it. It captures name,
    // connection and layout instead of a remote, which does not exist yet and would be a different
    // record after a redo.
    action->setUndoAction(registerUndo([name, connection, svnLayout](VLRemotesRepositoryCommands& commands) {
        commands.undoAddRemote(name, connection, svnLayout);
    }));
    setUndoActionName(QStringLiteral("Add Remote"));
    const std::weak_ptr<VLGitRepositoryController> controller = weakController();
    // The lambda holds its own shared pointer to the connection, which keeps the reference given
    // to fetchRemoteNamed() valid during the call.
    performUndoableAction(action, [controller, name, connection, svnLayout] {
        if (const auto commands = lockCommands(controller))
            commands->fetchRemoteNamed(name, *connection, svnLayout);
    });
}

void VLRemotesRepositoryCommands::undoAddRemote(const QString& name,
                                                const VLGitRemoteConnectionPtr& connection,
                                                const ZODivSVNLayout& svnLayout)
{
    // The redo is registered before anything is removed, and its handle is kept so that the
    // failure case below can withdraw it.
    const auto redo = registerUndo([name, connection, svnLayout](VLRemotesRepositoryCommands& commands) {
        commands.addRemoteWithName(name, connection, svnLayout);
    });
    // git-svn keeps the Subversion repository's root as the URL, not the one typed.
    if (connection->isSVNSCMType()) {
        // An SVN remote is therefore deleted by name alone, while for other kinds the URL goes
        // along with the name.
        performSilently(std::make_shared<VLGitDeleteRemotesAction>(repository(), QStringList{name}));
        return;
    }
    performAction(std::make_shared<VLGitUndoAddRemoteAction>(repository(), name, connection->remoteURL),
                  [weakSelf = weakController(), redo, name, connection, svnLayout](const ErrorPtr& error) {
                      const auto self = lockCommands(weakSelf);
                      // On success nothing is left to do, as the redo registered above stands.
                      if (!self || !error)
                          return;
                      // Nothing was deleted: the step stays, to be undone once the URL is back.
                      self->invalidateUndoAction(redo);
                      // With the redo withdrawn, a new undo step takes its place. Otherwise the
                      // user would be offered to add a remote that is still there, and could not
                      // undo the adding.
                      self->registerUndo(
                          [name, connection, svnLayout](VLRemotesRepositoryCommands& commands) {
                              commands.undoAddRemote(name, connection, svnLayout);
                          });
                      self->setUndoActionName(QStringLiteral("Add Remote"));
                      self->presentError(error);
                  });
}

// As a manual fetch: its error is shown, while the remote stays added.
void VLRemotesRepositoryCommands::fetchRemoteNamed(const QString& name, const VLGitRemoteConnection& added,
                                                   const ZODivSVNLayout& svnLayout)
{
    // Session and URL are copied out because the callbacks below run after the reference to the
    // connection may have ended.
    const QString promptSession = added.promptSessionIdentifier;
    // git-svn keeps the Subversion repository's root as the remote's URL; the user reads the URL typed.
    const QString typedURL = added.remoteURL;
    // The remote is read back by name, so the adding must already show in the repository. If it
    // does not, the assertion reports it and the return below prevents a null dereference.
    const auto remote = repository()->remoteForName(name);
    VL_ASSERT(remote, QStringLiteral("Expecting valid remote"));
    if (!remote)
        return;
    VLGitRemoteInfo remoteInfo = VLGitRemoteInfo::remoteInfoWithRemote(*remote);
    if (remoteInfo.downstreamRemoteConnection && !promptSession.isEmpty()) {
        // The session is put into a copy, so whoever else holds the shared connection does not see
        // it. It lets the fetch use the answers already given in the sheet.
        auto connection = std::make_shared<VLGitRemoteConnection>(*remoteInfo.downstreamRemoteConnection);
        connection->promptSessionIdentifier = promptSession;
        remoteInfo.downstreamRemoteConnection = std::move(connection);
    }
    const std::weak_ptr<VLGitRepositoryController> controller = weakController();
    VLGitRemoteTransferManager::managerWithRepository(repository())
        ->fetchRemote(remoteInfo, {}, 0,
                      [controller, name, typedURL, promptSession,
                       svnLayout](const std::optional<VLGitFetchResult>&, const ErrorPtr& error) {
                          // The outcome is handled on the main queue, since it presents errors and
                          // reloads the repository. The controller is locked there and not
                          // earlier, as it may go away in between.
                          MainQueue::async([controller, name, typedURL, promptSession, svnLayout, error] {
                              // The sheet's answers served this fetch; none is sent again by itself.
                              if (!promptSession.isEmpty())
                                  VLAskpassPromptServer::sharedServer().forgetAnswersOfSession(promptSession);
                              // Checked after the answers are forgotten, so that they are dropped
                              // even when the repository's commands are already gone.
                              const auto commands = lockCommands(controller);
                              if (!commands)
                                  return;
                              if (error)
                                  commands->presentError(error);
                              // The reload follows a failed fetch too, because the remote itself
                              // was added. The fetched flag then keeps the check for missing
                              // branches from adding a second message to the error already shown.
                              commands->controller().reloadWithOptions(
                                  qint64(VLGitReloadRepositoryOption::Remotes) |
                                      qint64(VLGitReloadRepositoryOption::Branches),
                                  [controller, name, typedURL, svnLayout, fetched = !error](const ErrorPtr&) {
                                      if (const auto reloaded = lockCommands(controller); reloaded && fetched)
                                          reloaded->tellWhenSVNRemoteBroughtNoBranches(name, typedURL,
                                                                                       svnLayout);
                                  });
                          });
                      });
}

// git-svn fetches nothing, and ends well, from folders that hold no revisions: the URL of trunk read
// with the standard layout looks for trunk/trunk. The remote stays as added, so that its folders can
// be corrected in its settings (or the adding undone), but not without a word.
void VLRemotesRepositoryCommands::tellWhenSVNRemoteBroughtNoBranches(const QString& name,
                                                                     const QString& typedURL,
                                                                     const ZODivSVNLayout& svnLayout)
{
    // Looked up again after the reload, which may have replaced the record.
    const auto remote = repository()->remoteForName(name);
    if (!remote || !remote->isSVNRemote() || !remote->allRemoteBranches().isEmpty())
        return;
    const ErrorPtr noRevisions = VLGitErrors::svnFoundNoRevisionsError(typedURL, svnLayout.isStandard);
    QVariantMap userInfo = noRevisions->userInfo();
    // insert() replaces a suggestion already stored under this key, so the text about the added
    // remote is the one shown. Domain, code and the other entries are carried over unchanged into
    // the new error.
    userInfo.insert(
        QString::fromLatin1(ErrorRecoverySuggestionKey),
        QCoreApplication::translate("VLRemotesRepositoryCommands",
                                    "The remote “%1” was added without branches: correct its "
                                    "folders in its settings and fetch again, or undo Add Remote.")
            .arg(name));
    presentError(Error::make(noRevisions->domain(), noRevisions->code(), userInfo));
}
