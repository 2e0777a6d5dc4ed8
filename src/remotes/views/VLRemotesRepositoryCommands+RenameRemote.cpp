/*
 * Renames a remote as an undo step, with the new name taken from a sheet. Undo runs the same
 * action with the names swapped, and redo calls renameRemoteWithName again with the original pair.
 */
#include "VLRemotesRepositoryCommands.h"

#include "VLEditRemoteNameViewController.h"
#include "VLGitRemote.h"
#include "VLGitRenameRemoteAction.h"

void VLRemotesRepositoryCommands::renameRemote(const std::shared_ptr<VLGitRemote>& remote)
{
    if (!remote)
        return;
    // The old name is copied as text when the command starts, so the submit handler does not
    // depend on the remote object.
    showSheet(
        [&] { return std::make_unique<VLEditRemoteNameViewController>(repository(), remote); },
        [name = remote->name()](VLRemotesRepositoryCommands& self, VLEditRemoteNameViewController& dialogue) {
            self.renameRemoteWithName(name, dialogue.theNewName());
        });
}

void VLRemotesRepositoryCommands::renameRemoteWithName(const QString& name, const QString& newName)
{
    auto action = std::make_shared<VLGitRenameRemoteAction>(repository(), name, newName);
    // Renaming "origin" to "upstream" is undone as "upstream" to "origin".
    action->setUndoAction(registerUndo([name, newName](VLRemotesRepositoryCommands& commands) {
        commands.registerUndo(
            [name, newName](VLRemotesRepositoryCommands& redo) { redo.renameRemoteWithName(name, newName); });
        // A failed rename back is shown: the remote keeps the new name.
        commands.performUndoableAction(
            std::make_shared<VLGitRenameRemoteAction>(commands.repository(), newName, name));
    }));
    setUndoActionName(QStringLiteral("Rename Remote"));
    performUndoableAction(action);
}
