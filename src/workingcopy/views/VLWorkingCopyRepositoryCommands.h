#pragma once

#include "Error.h"
#include "VLRepositoryCommands.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class VLGitCommitAction;
class VLGitDiscardSafeguard;
class VLGitMergeStatus;
class VLGitPendingSnapshot;
class VLGitRepositoryDescriptor;
class VLGitWorkingTreeEntry;
class VLGitWorkingTreeSnapshot;
class VLWorkingTreeRepositoryCommands;
enum class VLGitIgnoreEntriesMode : qint64;

// The working copy's repository commands: commits and their messages, and the commands on the
// working tree's entries. Each entry command registers an undo step that puts back a snapshot
// taken on the repository's queue just before it (VLWorkingTreeRepositoryCommands' snapshot undo).
class VLWorkingCopyRepositoryCommands : public VLRepositoryCommands<VLWorkingCopyRepositoryCommands> {
public:
    using VLRepositoryCommands::VLRepositoryCommands;

    // Commits (+Commit.cpp). A commit on a detached HEAD is confirmed first; nothing happens
    // without a window. Each commit is an undo step "Commit" whose undo takes it back into the
    // staged changes and its message into the draft.
    void commitWithMessage(const QString& message, quint64 options);
    void performCommitWithMessage(const QString& message, quint64 options, bool isRedo = false);
    // Where the repository signs and gpg's keys are not listed in this run yet: true, with `then`
    // to run once they are (a refused key's failure then says why). False where nothing waits.
    bool waitsForGPGKeys(std::function<void(VLWorkingCopyRepositoryCommands&)> then);
    // For a redo that signs: true where it waits for gpg's key listing, deferred on the Edit menu
    // and run again once the keys are in (a refused key's failure then says why).
    bool defersRedoForGPGKeys();
    // Stops the commit that runs (a hook may hold it): nothing is committed, the message stays.
    void cancelCommit();
    // Refused once HEAD has moved on from the commit; the message goes into the draft either way.
    void undoCommitWithMessage(const QString& message, quint64 options, const QString& commitHash,
                               const QString& parentCommitHash);
    // Into the draft only when it is empty.
    void restoreCommitMessage(const QString& message, const QString& commitHash);
    // Rewording (+EditCommitMessage.cpp): after the check for merged or upstream commits (a warning
    // names them), the sheet shows the commit's message; saving rewrites it
    // (HEAD by amending, an older commit by a rebase) as an undo step "Edit Commit Message", undone
    // only while HEAD is where the rewrite left it. A rewrite git refuses (gpg not signing, say)
    // gives the sheet back with what the user typed.
    void editCommitMessageOfRevision(const QString& revision);
    void performEditCommitMessage(const QString& revision, const QString& message,
                                  std::function<void()> onFailed = {});

    // onFailed runs once git refused, after the error was shown: a view that showed the change
    // ahead of git shows git's state again.
    void stageEntries(const QList<VLGitWorkingTreeEntry>& entries, std::function<void()> onFailed = {});
    void unstageEntries(const QList<VLGitWorkingTreeEntry>& entries, std::function<void()> onFailed = {});
    void stageAllEntries();
    void unstageAllEntries();
    void untrackEntries(const QList<VLGitWorkingTreeEntry>& entries);
    // After the confirmation sheet, back to HEAD; nothing without a window (+RevertEntries.cpp).
    void discardLocalChangesForEntries(const QList<VLGitWorkingTreeEntry>& entries);
    // Asked by the window as it shows the repository: the changes of discards an ended Velto could
    // still have undone go onto the stash list, and an alert says so.
    void storeInterruptedDiscards();
    // Asked by the window as it shows the repository too: an alert names the runs that wrote the
    // working tree and that were ended unfinished after Velto had ended (ZODivEndedAloneRecord).
    void presentRunsEndedUnfinished();
    // A full snapshot first: when it fails, nothing is touched and the error is shown.
    void revertEntries(const QList<VLGitWorkingTreeEntry>& entries, const QString& revision);
    // The files go to the Trash, then out of Git; a full snapshot first, as for reverting
    // (+RemoveEntries.cpp).
    void removeEntries(const QList<VLGitWorkingTreeEntry>& entries);
    // The destination must lie inside the working tree (symbolic links resolved) (+MoveEntry.cpp).
    void moveEntry(const VLGitWorkingTreeEntry& entry, const QString& destinationFilePath);
    // Nothing without a window; otherwise a save panel chooses the destination.
    void moveEntry(const VLGitWorkingTreeEntry& entry);
    // The relative path inside the working tree, or none outside it.
    std::optional<QByteArray> workingTreeRelativePath(const QString& absoluteFilePath) const;
    // Assume-unchanged flags (+AssumeUnchangedEntries.cpp): each the other's undo, over the entries
    // it changed.
    void setAssumeUnchangedBitForEntries(const QList<VLGitWorkingTreeEntry>& entries);
    void unsetAssumeUnchangedBitForEntries(const QList<VLGitWorkingTreeEntry>& entries);
    // Conflicts (+ConflictedEntries.cpp): resolving (1 by adding, 2 by deleting, 3 my version, 4
    // their version) and restoring a version (1 mine, 2 theirs, 3 the common ancestor's, 4 the
    // conflict with markers) are undo steps over a snapshot of the entries' index and files; when
    // none can be taken the command goes on without an undo. `ended` runs once the resolve is
    // through (true) or failed and was presented (false).
    void resolveConflictedEntries(const QList<VLGitWorkingTreeEntry>& entries, qint64 mode,
                                  std::function<void(bool resolved)> ended = {});
    // Resolving by adding (mode 1) stages each file as it stands: files that still carry conflict
    // markers (all the entries' infos loaded at once) are named in a question first.
    void markConflictedEntriesAsResolved(const QList<VLGitWorkingTreeEntry>& entries);
    void restoreConflictedEntries(const QList<VLGitWorkingTreeEntry>& entries, qint64 mode);

    // Ignore and exclude (+IgnoreEntries.cpp): one pattern per path or per file name, into the
    // ignore or the local exclude file; with tracked entries among them a sheet asks first whether
    // to untrack those. The pattern files keep no undo step. Sheets need the window.
    void addIgnorePatternsForEntries(const QList<VLGitWorkingTreeEntry>& entries, VLGitIgnoreEntriesMode mode,
                                     bool allWithName);
    void ignoreEntries(const QList<VLGitWorkingTreeEntry>& entries, VLGitIgnoreEntriesMode mode,
                       unsigned options);
    // The sheet starts with the path escaped; a pattern it cannot write is shown.
    void createIgnorePatternFromEntry(const VLGitWorkingTreeEntry& entry, VLGitIgnoreEntriesMode mode);
    // The working-tree status follows a successful change.
    bool addPatterns(const QStringList& patterns, VLGitIgnoreEntriesMode mode, ErrorPtr* error);
    bool removePatterns(const QStringList& patterns, VLGitIgnoreEntriesMode mode, ErrorPtr* error);
    // The file is made when missing.
    void openPatternsInEditor(VLGitIgnoreEntriesMode mode);

    // Opening entries (+OpenEntries.cpp) through the controller's file opener: deleted entries
    // alone open nothing; executables and desktop entries open in the editor, never run.
    void openEntriesWithDefaultApplication(const QList<VLGitWorkingTreeEntry>& entries);
    void openEntries(const QList<VLGitWorkingTreeEntry>& entries, const QString& application);
    void openEntriesWithOtherApplication(const QList<VLGitWorkingTreeEntry>& entries);
    void openEntriesInFinder(const QList<VLGitWorkingTreeEntry>& entries);
    void openEntryInTerminal(const VLGitWorkingTreeEntry& entry);

    // A file that Move to Trash moved, by its path's bytes, and where it lies in the Trash.
    struct TrashedFile {
        QByteArray originalPath;
        QByteArray trashedPath;
    };

private:
    std::weak_ptr<VLGitCommitAction> m_runningCommit;
    void confirmMarkingEntriesWithMarkers(const QList<VLGitWorkingTreeEntry>& entries,
                                          const QStringList& fileNames);
    // From the undo of a resolution made at the stop `stop` on HEAD `headCommitHash` (as loaded then):
    // once git has left that stop (committed, continued or aborted outside Velto), true after an
    // alert says so; putting the conflict back then would set it over what was made of it.
    bool refusesUndoOfResolutionAfterStopEnded(const std::optional<VLGitMergeStatus>& stop,
                                               const QString& headCommitHash) const;
    // The working tree's commands of the same controller, for their snapshot undo.
    VLWorkingTreeRepositoryCommands& workingTree() const;
    // Each folder's row (tree mode) as the changed files below it that `isTaken` takes, every entry
    // once: a file renamed into the folder then brings its old name along, which the folder's path
    // alone leaves out.
    QList<VLGitWorkingTreeEntry>
    fileEntriesOfRows(const QList<VLGitWorkingTreeEntry>& entries,
                      const std::function<bool(const VLGitWorkingTreeEntry&)>& isTaken) const;
    void controllerDidPerformCommitAction(const VLGitCommitAction& action, bool isRedo);
    // After the check: the sheet on the commit's message.
    void showEditCommitMessageSheet(const QString& revision);
    // The sheet on the commit `hash`, preset with `message`.
    void showEditCommitMessageSheet(const QString& hash, const QString& message);
    // Its undo goes back only while HEAD is where the rewrite left it (`heads`: before and after,
    // known once it ended); refused, it stays.
    std::shared_ptr<VLUndoAction>
    registerEditCommitMessageUndo(const QString& revision, const QString& message,
                                  const std::shared_ptr<std::pair<QString, QString>>& heads);
    void performRevertEntriesAction(const QList<VLGitWorkingTreeEntry>& entries, const QString& revision,
                                    const VLGitWorkingTreeSnapshot& snapshot);
    // Its undo puts the snapshot back unless one of the files holds something else than the revert
    // left; the step holds the revert's safeguard until the changes are back or it goes.
    std::shared_ptr<VLUndoAction>
    registerRevertEntriesUndo(const QList<VLGitWorkingTreeEntry>& entries, const QString& revision,
                              const VLGitWorkingTreeSnapshot& snapshot,
                              const std::shared_ptr<VLGitPendingSnapshot>& filesAfterRevert,
                              const std::shared_ptr<VLGitDiscardSafeguard>& safeguard);
    void trashAndRemoveEntries(const QList<VLGitWorkingTreeEntry>& entries,
                               const VLGitWorkingTreeSnapshot& snapshot);
    std::shared_ptr<VLUndoAction>
    registerRemoveEntriesUndo(const QList<VLGitWorkingTreeEntry>& entries,
                              const VLGitWorkingTreeSnapshot& snapshot,
                              const std::shared_ptr<VLGitPendingSnapshot>& filesAfterRemoval,
                              const QList<TrashedFile>& trashedFiles);
    void performMoveEntryAction(const VLGitWorkingTreeEntry& entry, const QByteArray& destinationFilePath,
                                bool replacesDestination);
    // A move over a file that exists; its undo puts that file back as it was.
    void replaceFileWithEntry(const VLGitWorkingTreeEntry& entry, const QByteArray& destinationFilePath);
    // The step that moves the entry at `from` (as the descriptor's repository has it then) to `to`.
    std::shared_ptr<VLUndoAction>
    registerMoveEntryUndo(const std::shared_ptr<const VLGitRepositoryDescriptor>& descriptor,
                          const QByteArray& from, const QByteArray& to);
    void performAssumeUnchangedAction(const QList<VLGitWorkingTreeEntry>& entries, bool setsFlag,
                                      bool registersUndo);
};
