/*
 * Applies a patch file to the working copy and takes it back again. The sheet supplies a path, its
 * file is read into memory, and from there on the bytes alone travel through action, undo and
 * redo. applyPatch(patchData, options) and undoApplyPatch() register each other as the next step,
 * so the pair can alternate for as long as the user goes on undoing and redoing.
 */
#include "VLWorkingTreeRepositoryCommands.h"

#include "Assert.h"
#include "VLAppErrors.h"
#include "VLApplyPatchToWorkingCopyDialogueViewController.h"
#include "VLGitApplyPatchAction.h"
#include "VLGitRepository.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

void VLWorkingTreeRepositoryCommands::applyPatch()
{
    // The first callback builds the sheet, starting its file panel in the repository's folder; the
    // second runs with the confirmed sheet.
    showSheet(
        [this] {
            auto dialogue = std::make_unique<VLApplyPatchToWorkingCopyDialogueViewController>();
            dialogue->setPanelDirectory(repository()->fileURL().toLocalFile());
            return dialogue;
        },
        [](VLWorkingTreeRepositoryCommands& self, VLApplyPatchToWorkingCopyDialogueViewController& dialogue) {
            const QString path = dialogue.selectedFileURL().toLocalFile();
            QFile file(path);
            // Kept apart from the data because an unreadable file and an empty one both leave no
            // bytes, and the message below names which of the two it was.
            const bool isRead = file.open(QIODevice::ReadOnly);
            const QByteArray patch = isRead ? file.readAll() : QByteArray();
            if (!patch.isEmpty())
                return self.applyPatch(patch, 0);
            // Nothing to apply: said, rather than the sheet closing as if it had worked.
            self.presentError(VLAppErrors::appErrorWithCode(
                VLApplicationErrorCode::VLApplicationGenericError,
                {{QString::fromLatin1(ErrorDescriptionKey),
                  QCoreApplication::translate("VLWorkingTreeRepositoryCommands",
                                              "The patch could not be applied.")},
                 {QString::fromLatin1(ErrorFailureReasonKey),
                  isRead ? QCoreApplication::translate("VLWorkingTreeRepositoryCommands", "“%1” is empty.")
                               .arg(QDir::toNativeSeparators(path))
                         : QCoreApplication::translate("VLWorkingTreeRepositoryCommands",
                                                       "“%1” could not be read: %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString())},
                 {QString::fromLatin1(ErrorFilePathKey), path}}));
        });
}

void VLWorkingTreeRepositoryCommands::applyPatch(const QByteArray& patchData, unsigned options)
{
    VL_ASSERT_MAIN_THREAD();
    // The sheet above turns empty data away with a message, so other callers have to check for it
    // themselves.
    VL_PARAMETER_ASSERT(!patchData.isEmpty(), "patchData");
    auto action = std::make_shared<VLGitApplyPatchAction>(repository());
    action->setPatchData(patchData);
    action->setOptions(options);
    // Registered before the action is performed and handed to it, so the action knows which undo
    // step is its own. The closure holds the bytes: the undo works even if the patch file has
    // since been moved or deleted.
    action->setUndoAction(registerUndo([patchData, options](VLWorkingTreeRepositoryCommands& commands) {
        commands.undoApplyPatch(patchData, options);
    }));
    setUndoActionName(QStringLiteral("Apply Patch"));
    performUndoableAction(action);
}

void VLWorkingTreeRepositoryCommands::undoApplyPatch(const QByteArray& patchData, unsigned options)
{
    VL_ASSERT_MAIN_THREAD();
    auto action = std::make_shared<VLGitApplyPatchAction>(repository());
    action->setPatchData(patchData);
    // Flips one bit and leaves the others as they are: options 0 run as 4 here, and 4 would run as
    // 0. The redo below captures the unflipped value, so it repeats the first command exactly.
    action->setOptions(options ^ 4);
    // git applies a patch whole or not at all: when taking it back fails, nothing changed and
    // its redo is withdrawn with the error shown.
    action->setUndoAction(registerUndo([patchData, options](VLWorkingTreeRepositoryCommands& commands) {
        commands.applyPatch(patchData, options);
    }));
    setUndoActionName(QStringLiteral("Apply Patch"));
    performUndoableAction(action);
}
