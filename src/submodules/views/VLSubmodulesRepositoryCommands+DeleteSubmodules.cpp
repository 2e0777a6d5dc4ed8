/*
 * Deletes submodules as an undoable step, after backing up the folders and Git directories
 * concerned. Control runs in a chain: snapshots of the records, backup of the Git directories,
 * backup of the working folders, then the deletion, each backup starting the next link from its
 * callback. The backups travel along as shared pointers and end up in the undo closure, which
 * restores from them.
 */
#include "VLSubmodulesRepositoryCommands.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLBackupManager.h"
#include "VLDeleteSubmodulesViewController.h"
#include "VLGitDeleteSubmodulesAction.h"
#include "VLGitDeleteSubmodulesOperation.h"
#include "VLGitRestoreSubmodulesAction.h"
#include "VLGitSubmodule.h"

#include <QFileInfo>

void VLSubmodulesRepositoryCommands::deleteSubmodules(
    const QList<std::shared_ptr<VLGitSubmodule>>& submodules)
{
    // An empty selection ends here without a dialogue, since the steps behind it assert that there
    // is at least one submodule.
    if (submodules.isEmpty())
        return;
    showSheet([&] { return std::make_unique<VLDeleteSubmodulesViewController>(submodules); },
              [](VLSubmodulesRepositoryCommands& self, VLDeleteSubmodulesViewController& dialogue) {
                  self.deleteSubmodulesWithOptions(dialogue.submodules(), dialogue.options());
              });
}

void VLSubmodulesRepositoryCommands::deleteSubmodulesWithOptions(
    const QList<std::shared_ptr<VLGitSubmodule>>& submodules, quint64 options)
{
    VL_PARAMETER_ASSERT(!submodules.isEmpty(), "submodules");
    // Snapshots first: the backups and the deletion never read the live records.
    QList<VLGitSubmoduleInfo> infos;
    for (const auto& submodule : submodules)
        infos.append(VLGitSubmoduleInfo::submoduleInfoWithSubmodule(*submodule));
    performDeleteSubmodulesWithInfos(infos, options);
}

void VLSubmodulesRepositoryCommands::performDeleteSubmodulesWithInfos(const QList<VLGitSubmoduleInfo>& infos,
                                                                      quint64 options)
{
    // When the working trees stay, no backup is made: the deletion runs at once with two null
    // backups.
    if (options & VLGitDeleteSubmoduleOptionKeepWorkingTree) {
        performDeleteSubmodulesWithInfos(infos, options, nullptr, nullptr);
        return;
    }
    QList<QUrl> folders;
    QList<QUrl> gitDirectories;
    for (const VLGitSubmoduleInfo& info : infos) {
        // A folder that is not on disk is left out, so the list can be shorter than infos: of
        // three submodules with one folder missing, two folders are backed up.
        if (QFileInfo::exists(info.absoluteFileURL.toLocalFile()))
            folders.append(info.absoluteFileURL);
        // A Git directory is backed up just when the options ask for its removal and it exists as
        // a directory.
        if ((options & VLGitDeleteSubmoduleOptionRemoveGitDirectory) &&
            QFileInfo(info.gitDirectoryURL.toLocalFile()).isDir())
            gitDirectories.append(info.gitDirectoryURL);
    }
    // The order is fixed by nesting: the folders are backed up after the Git directories are done.
    // If either backup fails, its callback is not called, so nothing is deleted.
    backUp(gitDirectories,
           [infos, options, folders](VLSubmodulesRepositoryCommands& self, VLKeptBackupPtr gitBackup) {
               self.backUp(folders, [infos, options, gitBackup](VLSubmodulesRepositoryCommands& again,
                                                                VLKeptBackupPtr folderBackup) {
                   again.performDeleteSubmodulesWithInfos(infos, options, gitBackup, folderBackup);
               });
           });
}

void VLSubmodulesRepositoryCommands::backUp(
    const QList<QUrl>& fileURLs, std::function<void(VLSubmodulesRepositoryCommands&, VLKeptBackupPtr)> then)
{
    // Nothing to back up counts as success: the next step runs at once, on the same call stack,
    // with a null backup. A failed backup, by contrast, presents its error and never reaches the
    // next step.
    if (fileURLs.isEmpty()) {
        then(*this, nullptr);
        return;
    }
    // Held weakly, because the window may be closed while the files are being copied; the result
    // is then dropped.
    const std::weak_ptr<VLGitRepositoryController> controller = weakController();
    VLBackupManager::sharedManager().backupItemsAtURLs(
        fileURLs,
        [controller, then = std::move(then)](const std::optional<VLBackupInfo>& info, const ErrorPtr& error) {
            // The answer is taken to the main queue before the commands are locked or an error is
            // presented, whatever thread the manager calls back on.
            MainQueue::async([controller, then, info, error] {
                const auto backup = info ? std::make_shared<const VLKeptBackup>(*info) : nullptr;
                const auto commands = lockCommands(controller);
                if (!commands)
                    return;
                if (!backup)
                    commands->presentError(error);
                else
                    then(*commands, backup);
            });
        });
}

void VLSubmodulesRepositoryCommands::performDeleteSubmodulesWithInfos(
    const QList<VLGitSubmoduleInfo>& infos, quint64 options, const VLKeptBackupPtr& gitBackup,
    const VLKeptBackupPtr& workingDirectoryBackup)
{
    VL_PARAMETER_ASSERT(!infos.isEmpty(), "submoduleInfos");
    QStringList paths;
    for (const VLGitSubmoduleInfo& info : infos)
        paths.append(info.path);
    // An empty slot shared by the action and the undo closure. The closure reads it when the undo
    // runs, so it sees what was put there after the closure was made.
    const auto sharedFileBefore = std::make_shared<std::optional<ZODivSharedFileContents>>();
    auto action =
        std::make_shared<VLGitDeleteSubmodulesAction>(repository(), paths, options, sharedFileBefore);
    // The step holds the backups: they go when it does, and a redo makes new ones.
    action->setUndoAction(registerUndo([infos, options, gitBackup, workingDirectoryBackup,
                                        sharedFileBefore](VLSubmodulesRepositoryCommands& self) {
        // The redo takes the overload without backups, which starts the chain again at the backup
        // step. It works from infos, so it needs no live submodule record.
        self.registerUndo([infos, options](VLSubmodulesRepositoryCommands& again) {
            again.performDeleteSubmodulesWithInfos(infos, options);
        });
        // Unlike other inverse actions its failure is presented: a backup that did not come back
        // leaves the user's files in it.
        self.performActionWithDidPerform(std::make_shared<VLGitRestoreSubmodulesAction>(
            self.repository(), infos, gitBackup, workingDirectoryBackup, *sharedFileBefore));
    }));
    setUndoActionName(infos.size() == 1 ? QStringLiteral("Delete Submodule")
                                        : QStringLiteral("Delete Submodules"));
    performUndoableAction(action);
}
