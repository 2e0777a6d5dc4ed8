#include "VLWorkingCopyRepositoryCommands.h"

#include "FileTrash.h"
#include "VLAppErrors.h"
#include "VLGitDeleteEntriesAction.h"
#include "VLGitPendingSnapshot.h"
#include "VLGitRepositoryDescriptor.h"
#include "VLGitRepositoryQueue.h"
#include "VLGitWorkingTreeSnapshot.h"
#include "VLWorkingCopySubmoduleCommands.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

void VLWorkingCopyRepositoryCommands::removeEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    // A submodule goes with its record, through the submodules' own delete (which asks how, backs
    // its folder up and brings it back on undo); a Trash of its folder would lose its history. The
    // files are an undo step of their own, so a redo never asks again. Files changed inside a
    // submodule are its own uncommitted work, which no Trash keeps: nothing goes while any is there.
    QStringList changedInside;
    for (const VLGitWorkingTreeEntry& entry : entries)
        if (entry.isSubmodule() && entry.hasChangesInsideSubmodule())
            changedInside.append(QStringLiteral("“%1”").arg(entry.path()));
    if (!changedInside.isEmpty()) {
        presentError(VLAppErrors::appErrorWithCode(
            VLApplicationErrorCode::VLApplicationGenericError,
            {{QString::fromLatin1(ErrorDescriptionKey),
              QCoreApplication::translate("VLGitRepositoryController", "Nothing Was Moved to the Trash")},
             {QString::fromLatin1(ErrorFailureReasonKey),
              QCoreApplication::translate("VLGitRepositoryController",
                                          "Files changed inside the submodule %1 are not committed there: "
                                          "deleting it would throw them away. Open the submodule, commit or "
                                          "discard its changes, then delete it.")
                  .arg(QLocale().createSeparatedList(changedInside))}}));
        return;
    }
    QList<VLGitWorkingTreeEntry> files = entries;
    files.removeIf([](const VLGitWorkingTreeEntry& entry) { return entry.isSubmodule(); });
    if (const auto submodules = VLWorkingCopySubmoduleCommands::submodulesForEntries(*repository(), entries);
        !submodules.isEmpty())
        VLWorkingCopySubmoduleCommands::performCommand(repository(), QStringLiteral("deleteSubmodules:"),
                                                       submodules);
    if (files.isEmpty())
        return;
    workingTree().withFullSnapshotForEntries(
        files, [files](VLGitRepositoryController& controller, const VLGitWorkingTreeSnapshot& snapshot) {
            forController(controller).trashAndRemoveEntries(files, snapshot);
        });
}

namespace {

// By the path's bytes as git gave them, so that a name that is not UTF-8 reaches the file, and a
// link goes as a link, also when its target went earlier in the same list.
bool moveToTrash(const VLGitWorkingTreeEntry& entry,
                 QList<VLWorkingCopyRepositoryCommands::TrashedFile>* trashedFiles)
{
    const auto& descriptor = entry.repositoryDescriptor();
    if (!descriptor)
        return false;
    VLWorkingCopyRepositoryCommands::TrashedFile trashed;
    trashed.originalPath = QFile::encodeName(descriptor->fileURL().toLocalFile()) + '/' + entry.filePath();
    if (!FileTrash::moveToTrash(trashed.originalPath, &trashed.trashedPath))
        return false;
    trashedFiles->append(trashed);
    return true;
}

} // namespace

void VLWorkingCopyRepositoryCommands::trashAndRemoveEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                            const VLGitWorkingTreeSnapshot& snapshot)
{
    // Files already gone from the disk only leave Git; a file the Trash refuses stays as it is.
    QList<VLGitWorkingTreeEntry> removed;
    QList<TrashedFile> trashedFiles;
    QStringList refused;
    for (const VLGitWorkingTreeEntry& entry : entries) {
        if (entry.isDeleted() || moveToTrash(entry, &trashedFiles))
            removed.append(entry);
        else
            refused.append(entry.path());
    }
    auto action = std::make_shared<VLGitDeleteEntriesAction>(repository());
    action->setEntries(removed);
    const auto filesAfterRemoval = std::make_shared<VLGitPendingSnapshot>();
    action->setUndoAction(registerRemoveEntriesUndo(entries, snapshot, filesAfterRemoval, trashedFiles));
    const auto weakSelf = weakController();
    controller().performAction(action, [weakSelf, entries, filesAfterRemoval](const ErrorPtr& error) {
        const auto self = lockCommands(weakSelf);
        if (!self)
            return;
        self->workingTree().recordFilesAfterCommand(entries, error, filesAfterRemoval);
        if (error)
            self->presentError(error);
    });
    if (!refused.isEmpty())
        presentError(VLAppErrors::appErrorWithCode(
            VLApplicationErrorCode::VLApplicationGenericError,
            {{QString::fromLatin1(ErrorDescriptionKey),
              QCoreApplication::translate("VLGitRepositoryController",
                                          "Some files could not be moved to the Trash.")},
             {QString::fromLatin1(ErrorFailureReasonKey),
              QCoreApplication::translate("VLGitRepositoryController",
                                          "These files were left as they are: %1")
                  .arg(refused.join(QStringLiteral(", ")))}}));
}

std::shared_ptr<VLUndoAction> VLWorkingCopyRepositoryCommands::registerRemoveEntriesUndo(
    const QList<VLGitWorkingTreeEntry>& entries, const VLGitWorkingTreeSnapshot& snapshot,
    const std::shared_ptr<VLGitPendingSnapshot>& filesAfterRemoval, const QList<TrashedFile>& trashedFiles)
{
    // Not over a file made at a removed path since: refused, the step comes back as it was. Once
    // the files are back, their copies leave the Trash, as a put-back would take them out of it.
    auto undoAction = registerUndo(
        [entries, snapshot, filesAfterRemoval, trashedFiles](VLWorkingCopyRepositoryCommands& commands) {
            commands.workingTree().restoreSnapshot(
                snapshot, true, onCommands([entries, snapshot](VLWorkingCopyRepositoryCommands& again) {
                    again.trashAndRemoveEntries(entries, snapshot);
                }),
                onCommands([entries, snapshot, filesAfterRemoval,
                            trashedFiles](VLWorkingCopyRepositoryCommands& again) {
                    again.registerRemoveEntriesUndo(entries, snapshot, filesAfterRemoval, trashedFiles);
                }),
                filesAfterRemoval, [trashedFiles](VLGitRepositoryController&) {
                    // Off the main thread: telling a copy apart reads both files, however large.
                    VLGitRepositoryQueue::sharedGitRepositoryQueue().performBlock([trashedFiles] {
                        for (const TrashedFile& file : trashedFiles)
                            FileTrash::removeCopyFromTrash(file.trashedPath, file.originalPath);
                    });
                });
        });
    setUndoActionName(QCoreApplication::translate("VLGitRepositoryController", "Delete Entries"));
    return undoAction;
}
