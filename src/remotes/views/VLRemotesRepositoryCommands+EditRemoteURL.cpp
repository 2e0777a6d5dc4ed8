/*
 * Changes a remote's fetch or push URL as an undo step. The two edit commands differ only in the
 * side they pass to one shared sheet. The submitted sheet and the confirmed removal of a push URL
 * both end in setRemoteConnection, which works out the connection to put back, registers the undo
 * and then runs the action. On the push side a null connection means that the remote has no push
 * URL of its own.
 */
#include "VLRemotesRepositoryCommands.h"

#include "VLConfirmationAlert.h"
#include "VLEditRemoteURLViewController.h"
#include "VLGitRemote.h"
#include "VLGitRemoteURLCredentials.h"
#include "VLGitRepository.h"
#include "VLGitSetRemoteConnectionAction.h"

#include <QCoreApplication>

void VLRemotesRepositoryCommands::editFetchURLForRemote(const std::shared_ptr<VLGitRemote>& remote)
{
    editURLForRemote(remote, VLGitRemoteConnectionType::Downstream);
}

void VLRemotesRepositoryCommands::editPushURLForRemote(const std::shared_ptr<VLGitRemote>& remote)
{
    editURLForRemote(remote, VLGitRemoteConnectionType::Upstream);
}

void VLRemotesRepositoryCommands::editURLForRemote(const std::shared_ptr<VLGitRemote>& remote,
                                                   VLGitRemoteConnectionType side)
{
    if (!remote)
        return;
    const VLGitRemoteInfo info = VLGitRemoteInfo::remoteInfoWithRemote(*remote);
    // The first lambda captures locals by reference and is valid only while this call runs. The
    // submit handler captures nothing and reads its values from the dialogue.
    showSheet([&] { return std::make_unique<VLEditRemoteURLViewController>(repository(), info, side); },
              [](VLRemotesRepositoryCommands& self, VLEditRemoteURLViewController& dialogue) {
                  self.setRemoteConnection(dialogue.remoteConnection(), dialogue.remoteInfo(),
                                           dialogue.side());
              });
}

void VLRemotesRepositoryCommands::setRemoteConnection(const VLGitRemoteConnectionPtr& connection,
                                                      const VLGitRemoteInfo& remoteInfo,
                                                      VLGitRemoteConnectionType side)
{
    const bool isPush = side == VLGitRemoteConnectionType::Upstream;
    // The connection in force before: for a push side without a URL of its own, none. Its URL as
    // configured now, with a password the edit may take out, which the undo writes back.
    VLGitRemoteConnectionPtr oldConnection =
        isPush ? (remoteInfo.pushURL.isEmpty() ? nullptr : remoteInfo.upstreamRemoteConnection)
               : remoteInfo.downstreamRemoteConnection;
    // A connection that already carries a configured URL is kept as it is. Otherwise the
    // configured form is looked up from the kept URL, and an answer equal to remoteURL adds
    // nothing.
    if (oldConnection && oldConnection->configuredRemoteURL.isEmpty()) {
        const QString configured = VLGitRemoteURLCredentials::sharedCredentials().configuredURLForKeptURL(
            repository()->objectID(), oldConnection->remoteURL);
        if (configured != oldConnection->remoteURL) {
            // The connection is shared with remoteInfo, which the undo and redo also use, so the
            // URL is set on a copy.
            auto withPassword = std::make_shared<VLGitRemoteConnection>(*oldConnection);
            withPassword->configuredRemoteURL = configured;
            oldConnection = std::move(withPassword);
        }
    }
    auto action =
        std::make_shared<VLGitSetRemoteConnectionAction>(repository(), remoteInfo, connection, side);
    action->setUndoAction(
        registerUndo([remoteInfo, connection, oldConnection, side](VLRemotesRepositoryCommands& commands) {
            commands.registerUndo([remoteInfo, connection, side](VLRemotesRepositoryCommands& redo) {
                redo.setRemoteConnection(connection, remoteInfo, side);
            });
            if (!oldConnection && side == VLGitRemoteConnectionType::Downstream)
                return; // a remote without a fetch URL had nothing to put back
            // A null oldConnection gets here only for the push side. For example, a remote with
            // just a fetch URL is given a push URL: the undo passes null for Upstream, which
            // removes the push URL again.
            commands.performSilently(std::make_shared<VLGitSetRemoteConnectionAction>(
                commands.repository(), remoteInfo, oldConnection, side));
        }));
    setUndoActionName(!isPush      ? QStringLiteral("Edit Fetch URL")
                      : connection ? QStringLiteral("Edit Push URL")
                                   : QStringLiteral("Unset Push URL"));
    performUndoableAction(action);
}

void VLRemotesRepositoryCommands::confirmUnsetPushURLForRemote(const std::shared_ptr<VLGitRemote>& remote)
{
    QWidget* window = repositoryWindow();
    if (!remote || !window)
        return;
    const VLGitRemoteInfo info = VLGitRemoteInfo::remoteInfoWithRemote(*remote);
    // The callback holds the controller weakly and does nothing if it is gone when the user
    // answers.
    const std::weak_ptr<VLGitRepositoryController> controller = weakController();
    VLConfirmationAlert::present(
        window, QCoreApplication::translate("VLRemotesRepositoryCommands", "Are you sure?"),
        QCoreApplication::translate(
            "VLRemotesRepositoryCommands",
            "Press OK to delete the Push URL. Upcoming Push actions will then use the "
            "same URL as a Fetch."),
        QCoreApplication::translate("VLRemotesRepositoryCommands", "OK"), [controller, info](bool confirmed) {
            if (const auto commands = lockCommands(controller); commands && confirmed)
                commands->setRemoteConnection(nullptr, info, VLGitRemoteConnectionType::Upstream);
        });
}
