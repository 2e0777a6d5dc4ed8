#pragma once

#include "VLRepositoryCommands.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

class QUrl;
class VLGitDiffOptions;
class VLGitPendingSnapshot;
class VLGitWorkingTreeEntry;
class VLGitWorkingTreeSnapshot;

// The working tree's repository commands: patches, Git LFS, and the undo
// steps over working-tree snapshots that later areas register too. The dialogues need the
// repository's window and do nothing without one.
class VLWorkingTreeRepositoryCommands : public VLRepositoryCommands<VLWorkingTreeRepositoryCommands> {
public:
    using VLRepositoryCommands::VLRepositoryCommands;

    // The working tree's status alone.
    void reloadStatus();

    // Patches (+ApplyPatch.cpp): an applied patch is the undo step "Apply Patch", whose undo applies
    // the same bytes with the reverse bit (4) toggled.
    void applyPatch();
    void applyPatch(const QByteArray& patchData, unsigned options);
    void undoApplyPatch(const QByteArray& patchData, unsigned options);

    // Git LFS (+GitLFS.cpp).
    void installGitLFS();
    void uninstallGitLFS();
    void updateGitLFS();
    void createTrackedFilePattern();
    void trackPatterns(const QStringList& patterns);
    // Asks first, naming the pattern; then removeTrackedFilePatterns.
    void removeTrackedFilePattern(const QString& pattern);
    void removeTrackedFilePatterns(const QStringList& patterns);
    // The repository's .gitattributes in the editor; nothing for a bare repository.
    void openGitAttributesInEditor();

    // Resolved entries back into the conflict git kept for them, an undo step over a snapshot
    // (+RecreateUnmergedEntries.cpp).
    void recreateConflictedEntries(const QList<VLGitWorkingTreeEntry>& entries);

    // Patch files (+SavePatch.cpp): commits through the save-patch dialogue and a folder panel, or
    // quickly into the repository's folder; the entries' changes through a save panel. The files
    // written are shown in the file manager and every failure is presented, naming what failed.
    void showSavePatchDialogueWithRevisions(const QStringList& revisions);
    void quickSavePatchForRevisions(const QStringList& revisions);
    void savePatchesForRevisions(const QStringList& revisions, const QUrl& destinationURL,
                                 const std::shared_ptr<const VLGitDiffOptions>& options);
    void saveWorkingCopyPatchForEntries(const QList<VLGitWorkingTreeEntry>& entries);
    void saveWorkingCopyPatchForEntries(const QList<VLGitWorkingTreeEntry>& entries, const QString& filePath);

    // Undo steps over snapshots (+Snapshots.cpp), for the commands of every area that changes the
    // index or files. Registers the step that puts the index (taken on the repository's queue now,
    // before the command's own operation) back and names it; the redo runs the command again. When
    // the snapshot fails the step is withdrawn: the command goes on without an undo. A step that
    // puts files back records them once the command succeeded (performUndoableAction), and its
    // undo refuses when one holds something else since.
    std::shared_ptr<VLUndoAction>
    registerIndexSnapshotUndo(const QList<VLGitWorkingTreeEntry>& entries, const QString& name,
                              std::function<void(VLGitRepositoryController&)> redo);
    // The same over the index alone or the index and the entries' files. `refusesUndo`, when given,
    // is asked first as the undo starts: answering true (having said why), nothing is put back and
    // the step is spent.
    std::shared_ptr<VLUndoAction>
    registerSnapshotUndo(const QList<VLGitWorkingTreeEntry>& entries, bool indexOnly, const QString& name,
                         std::function<void(VLGitRepositoryController&)> redo,
                         std::function<bool(VLGitRepositoryController&)> refusesUndo = {});
    // Registers the redo, then puts the snapshot back, the entries reset first when asked. With
    // `refused`, a restore that failed withdraws the redo and runs it (to register the undo again)
    // before its error is shown. With `filesAfterCommand` (recordFilesAfterCommand) it waits for
    // that record and refuses, naming them, when one of those files holds something else since.
    // With `refused`, `restored` runs once everything was put back.
    void restoreSnapshot(const VLGitWorkingTreeSnapshot& snapshot, bool resetsEntries,
                         std::function<void(VLGitRepositoryController&)> redo,
                         std::function<void(VLGitRepositoryController&)> refused = {},
                         const std::shared_ptr<VLGitPendingSnapshot>& filesAfterCommand = {},
                         std::function<void(VLGitRepositoryController&)> restored = {});
    // Settles `filesAfterCommand` with what the command that just ended left in the entries' files,
    // taken behind it; with the command's error when it failed, and then nothing is checked.
    void recordFilesAfterCommand(const QList<VLGitWorkingTreeEntry>& entries, const ErrorPtr& commandError,
                                 const std::shared_ptr<VLGitPendingSnapshot>& filesAfterCommand) const;
    // The local changes (the files of every changed entry, as the status last read them) that a
    // command left, recorded into `localChanges` for checkLocalChangesSinceCommand.
    void recordLocalChanges(const std::shared_ptr<VLGitPendingSnapshot>& localChanges) const;
    // Before an undo that would put an older state over the local changes: runs `then` with none
    // when the recorded files and every file changed now hold what the command left, else with the
    // refusal naming those that changed. Without a record it only waits for its failure.
    void checkLocalChangesSinceCommand(
        const std::shared_ptr<VLGitPendingSnapshot>& localChanges,
        std::function<void(VLGitRepositoryController&, const ErrorPtr& refusal)> then);
    // Runs the command with a full snapshot of the entries, or shows why none could be taken.
    void withFullSnapshotForEntries(
        const QList<VLGitWorkingTreeEntry>& entries,
        std::function<void(VLGitRepositoryController&, const VLGitWorkingTreeSnapshot&)> command);

private:
    void withdrawUndoActionWhenSnapshotFails(const std::shared_ptr<VLGitPendingSnapshot>& snapshot,
                                             const std::shared_ptr<VLUndoAction>& undoAction);
    // Registers the redo, then puts the snapshot back (a snapshot still on its way only reloads).
    // With what the command left in the files, a restore over a later change is refused: the
    // redo goes, this step comes back under its name and the refusal is shown.
    void undoWithSnapshot(const std::shared_ptr<VLGitPendingSnapshot>& snapshot,
                          const std::shared_ptr<VLGitPendingSnapshot>& filesAfterCommand, const QString& name,
                          const std::function<void(VLGitRepositoryController&)>& redo);
};
