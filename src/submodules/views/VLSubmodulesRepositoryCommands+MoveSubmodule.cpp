/*
 * Moves and renames submodules, each as an undoable step that starts from a dialogue. Both steps
 * keep names and paths instead of records, because a record's name or path is just what they
 * change. Their undo registers the redo first and then performs the inverse action with the two
 * ends swapped.
 */
#include "VLSubmodulesRepositoryCommands.h"

#include "Assert.h"
#include "VLGitMoveSubmoduleAction.h"
#include "VLGitRenameSubmoduleAction.h"
#include "VLGitSubmodule.h"
#include "VLMoveSubmoduleViewController.h"
#include "VLRenameSubmoduleViewController.h"

void VLSubmodulesRepositoryCommands::moveSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule)
{
    showSheet([&] { return std::make_unique<VLMoveSubmoduleViewController>(repository(), submodule); },
              [](VLSubmodulesRepositoryCommands& self, VLMoveSubmoduleViewController& dialogue) {
                  // Name and path are read before the move, as the undo needs the old ones.
                  self.moveSubmoduleWithName(dialogue.submodule()->name(), dialogue.submodule()->path(),
                                             dialogue.destinationPath(), dialogue.options());
              });
}

void VLSubmodulesRepositoryCommands::moveSubmoduleWithName(const QString& name, const QString& path,
                                                           const QString& newPath, qint64 options)
{
    auto action = std::make_shared<VLGitMoveSubmoduleAction>(repository(), name, path, newPath, options);
    action->setUndoAction(registerUndo([name, path, newPath, options](VLSubmodulesRepositoryCommands& self) {
        self.registerUndo([name, path, newPath, options](VLSubmodulesRepositoryCommands& again) {
            again.moveSubmoduleWithName(name, path, newPath, options);
        });
        // Renamed after its new path, it is known by that name now: it moves back, then takes its
        // old name again, which need not have been its old path.
        const bool renamed = (options & VLGitMoveSubmoduleOptionRename) && name != newPath;
        // Take name "core", path "lib" and new path "ext/lib" with the rename option: the
        // submodule is now called "ext/lib", so that name is used to move it from "ext/lib" to
        // "lib". Options 0 leave out the rename, which the next step does with the right name.
        self.performSilently(std::make_shared<VLGitMoveSubmoduleAction>(
            self.repository(), renamed ? newPath : name, newPath, path, 0));
        // This must follow the move, which still looks the submodule up under its new name. In the
        // example it turns "ext/lib" into "core"; a move with the same options would have named it
        // "lib".
        if (renamed)
            self.performSilently(
                std::make_shared<VLGitRenameSubmoduleAction>(self.repository(), newPath, name));
    }));
    setUndoActionName(QStringLiteral("Move Submodule"));
    performUndoableAction(action);
}

void VLSubmodulesRepositoryCommands::renameSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule)
{
    showSheet([&] { return std::make_unique<VLRenameSubmoduleViewController>(repository(), submodule); },
              [](VLSubmodulesRepositoryCommands& self, VLRenameSubmoduleViewController& dialogue) {
                  self.renameSubmoduleWithName(dialogue.submodule()->name(), dialogue.destinationName());
              });
}

void VLSubmodulesRepositoryCommands::renameSubmoduleWithName(const QString& name, const QString& newName)
{
    auto action = std::make_shared<VLGitRenameSubmoduleAction>(repository(), name, newName);
    action->setUndoAction(registerUndo([name, newName](VLSubmodulesRepositoryCommands& self) {
        // Running the whole method again gives the redone rename an undo of its own.
        self.registerUndo([name, newName](VLSubmodulesRepositoryCommands& again) {
            again.renameSubmoduleWithName(name, newName);
        });
        self.performSilently(std::make_shared<VLGitRenameSubmoduleAction>(self.repository(), newName, name));
    }));
    setUndoActionName(QStringLiteral("Rename Submodule"));
    performUndoableAction(action);
}
