/*
 * Restores files from a revision, with an undo that rests on a snapshot. Control runs from the
 * confirming sheet to the snapshot of the paths and then to the checkout, after which the same
 * snapshot also receives the files as the checkout left them. Undo hands it to the working tree
 * commands; redo starts again at the snapshot, without the sheet, and so records the files as they
 * are by then.
 */
#include "VLRefsRepositoryCommands.h"

#include "Assert.h"
#include "VLGitCheckoutFilesAction.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryDescriptor.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeSnapshot.h"
#include "VLRestoreTreeEntriesDialogueViewController.h"
#include "VLWorkingTreeRepositoryCommands.h"

void VLRefsRepositoryCommands::checkoutFilePaths(const QStringList& filePaths, const QString& revision)
{
    VL_PARAMETER_ASSERT(!filePaths.isEmpty(), "filePaths");
    // Covers an empty path list where the assertion does not stop the program, and an empty
    // revision, which is not asserted.
    if (filePaths.isEmpty() || revision.isEmpty())
        return;
    // The sheet only confirms: its handler ignores the dialogue and uses the captured paths and
    // revision.
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLRestoreTreeEntriesDialogueViewController>();
            dialogue->setRevision(revision);
            return dialogue;
        },
        [filePaths, revision](VLRefsRepositoryCommands& self, VLRestoreTreeEntriesDialogueViewController&) {
            self.performCheckoutFilePaths(filePaths, revision);
        });
}

void VLRefsRepositoryCommands::performCheckoutFilePaths(const QStringList& filePaths, const QString& revision)
{
    // Every path, listed or not and whatever its kind, so that the undo brings back exactly what
    // was there, a path the revision adds as absent.
    const auto descriptor =
        std::make_shared<const VLGitRepositoryDescriptor>(repository()->repositoryDescriptor());
    QList<VLGitWorkingTreeEntry> entries;
    for (const QString& path : filePaths) {
        const QByteArray filePath = path.toUtf8();
        // A path the working tree has no entry for gets one built from the path alone. With
        // "a.txt" known and "new.txt" not, the list still holds two entries, so the snapshot
        // covers both.
        entries.append(repository()->workingTree().workingTreeEntryForPath(filePath).value_or(
            VLGitWorkingTreeEntry(descriptor, filePath)));
    }
    // The checkout starts only from this callback, once the snapshot is there; a snapshot taken
    // afterwards would hold the files already overwritten.
    VLWorkingTreeRepositoryCommands::forController(controller())
        .withFullSnapshotForEntries(entries, [filePaths, revision](VLGitRepositoryController& controller,
                                                                   const VLGitWorkingTreeSnapshot& snapshot) {
            forController(controller).performCheckoutFilePaths(filePaths, revision, snapshot);
        });
}

void VLRefsRepositoryCommands::performCheckoutFilePaths(const QStringList& filePaths, const QString& revision,
                                                        const VLGitWorkingTreeSnapshot& snapshot)
{
    auto action = std::make_shared<VLGitCheckoutFilesAction>(repository(), filePaths, revision);
    // Filled in once the checkout has run: what it wrote, which the undo finds again or refuses.
    const auto undone = std::make_shared<VLGitWorkingTreeSnapshot>(snapshot);
    // The closure shares the snapshot object instead of copying it, so what is recorded after the
    // checkout reaches the step registered now. It is dereferenced only when the undo runs.
    action->setUndoAction(registerUndo([filePaths, revision, undone](VLRefsRepositoryCommands& commands) {
        commands.undoCheckoutFilePaths(filePaths, revision, *undone);
    }));
    setUndoActionName(QStringLiteral("Checkout Files"));
    const auto recordFilesAfter = [action, undone] {
        undone->setFilesAfterCommand(action->filesAfterCheckout());
    };
    // Checked out, the files stay so when what follows fails (the submodules' reload over the
    // .gitmodules it wrote, say): the step stays to put them back.
    performUndoableAction(
        action, recordFilesAfter,
        [action, recordFilesAfter] {
            // A failure before the main step wrote no files, so there is nothing to record. One
            // after it leaves files that the undo must recognise, just as after a success.
            if (action->hasPerformedMainAction())
                recordFilesAfter();
        },
        VLGitRepositoryController::FailedStep::KeptAfterMainStep);
}

void VLRefsRepositoryCommands::undoCheckoutFilePaths(const QStringList& filePaths, const QString& revision,
                                                     const VLGitWorkingTreeSnapshot& snapshot)
{
    // The first callback becomes the redo, a new checkout with a snapshot of its own. The second
    // registers this same undo again with the unchanged snapshot, so the step can be tried once
    // more.
    VLWorkingTreeRepositoryCommands::forController(controller())
        .restoreSnapshot(snapshot, false, onCommands([filePaths, revision](VLRefsRepositoryCommands& redo) {
                             redo.performCheckoutFilePaths(filePaths, revision);
                         }),
                         onCommands([filePaths, revision, snapshot](VLRefsRepositoryCommands& commands) {
                             commands.registerUndo(
                                 [filePaths, revision, snapshot](VLRefsRepositoryCommands& again) {
                                     again.undoCheckoutFilePaths(filePaths, revision, snapshot);
                                 });
                             commands.setUndoActionName(QStringLiteral("Checkout Files"));
                         }));
}
