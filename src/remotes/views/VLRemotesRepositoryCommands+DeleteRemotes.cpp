#include "VLRemotesRepositoryCommands.h"

#include "VLDeleteRemotesDialogueViewController.h"
#include "VLGitDeleteRemotesAction.h"
#include "VLGitRemote.h"
#include "VLGitRestoreRemotesAction.h"

void VLRemotesRepositoryCommands::deleteRemotes(const QList<std::shared_ptr<VLGitRemote>>& remotes)
{
    if (remotes.isEmpty())
        return;
    // The snapshots are taken when the command starts: the undo restores the remotes as they were.
    QList<VLGitRemoteInfo> infos;
    QStringList names;
    for (const auto& remote : remotes) {
        infos.append(VLGitRemoteInfo::remoteInfoWithRemote(*remote));
        names.append(remote->name());
    }
    showSheet([&] { return std::make_unique<VLDeleteRemotesDialogueViewController>(names); },
              [infos](VLRemotesRepositoryCommands& self, VLDeleteRemotesDialogueViewController&) {
                  self.performDeleteRemotesWithRemoteInfos(infos);
              });
}

void VLRemotesRepositoryCommands::performDeleteRemotesWithRemoteInfos(
    const QList<VLGitRemoteInfo>& remoteInfos)
{
    QStringList names;
    for (const VLGitRemoteInfo& info : remoteInfos)
        names.append(info.name);
    auto action = std::make_shared<VLGitDeleteRemotesAction>(repository(), names);
    action->setUndoAction(registerUndo([remoteInfos](VLRemotesRepositoryCommands& commands) {
        commands.registerUndo([remoteInfos](VLRemotesRepositoryCommands& redo) {
            redo.performDeleteRemotesWithRemoteInfos(remoteInfos);
        });
        commands.performSilently(
            std::make_shared<VLGitRestoreRemotesAction>(commands.repository(), remoteInfos));
    }));
    setUndoActionName(QStringLiteral("Delete Remotes"));
    performUndoableAction(action);
}
