#pragma once

#include "VLGitEnumerations.h"
#include "VLGitManager.h"
#include "VLGitMergeConflictInfo.h"
#include "VLGitMergeProcessOperation.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLGitWorkingTreeSnapshot.h"
#include "ZODivDiff.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <memory>

class VLGitCommitOperation;
class VLGitCreateWorkingTreeSnapshotOperation;
class VLGitDiffOptions;
class VLGitDiscardSafeguard;
struct ZODivWorkingTreeSnapshot;

// The door through which the working tree and index of one repository are read and changed. Each
// command builds one operation of the working-tree group and runs it on the repository's queue;
// completion handlers run on the worker thread that finished it. Changes post
// "VLGitRepositoryDidChangeWorkingTreeNotification" after success; a status load replaces the
// working-tree model on the main thread and posts "VLGitRepositoryDidUpdateWorkingTreeNotification"
// unless it found exactly what the model holds. Managers are cheap and keep no state of their
// own: what loads of one repository share lives with the repository's ID.
class VLGitWorkingTreeManager : public VLGitManager {
public:
    explicit VLGitWorkingTreeManager(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitWorkingTreeManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    // Status. The synchronous form runs on the main thread and updates the model before it returns;
    // the asynchronous one queues the update on the main queue before it calls the handler. A
    // failed load leaves the model as it was and keeps the error as its lastLoadError.
    bool reloadStatusWithOptions(VLGitStatusOptions options, ErrorPtr* error);
    void reloadStatusWithOptions(VLGitStatusOptions options, CompletionHandler completionHandler);
    // A load for a change seen on disk: at most one waits per repository, and it is dropped when
    // another load was enqueued after it.
    void reloadStatusForFileSystemChange();

    // Entry changes.
    void stageEntries(const QList<VLGitWorkingTreeEntry>& entries, CompletionHandler completionHandler);
    void stageAllEntriesWithCompletionHandler(CompletionHandler completionHandler);
    void unstageEntries(const QList<VLGitWorkingTreeEntry>& entries, CompletionHandler completionHandler);
    void unstageEntriesWithFilePaths(const QList<QByteArray>& filePaths, CompletionHandler completionHandler);
    void unstageAllEntriesWithCompletionHandler(CompletionHandler completionHandler);
    void removeEntries(const QList<VLGitWorkingTreeEntry>& entries, CompletionHandler completionHandler);
    bool untrackEntries(const QList<VLGitWorkingTreeEntry>& entries, ErrorPtr* error);
    void untrackEntries(const QList<VLGitWorkingTreeEntry>& entries, CompletionHandler completionHandler);
    // The synchronous form posts nothing.
    bool revertEntries(const QList<VLGitWorkingTreeEntry>& entries, const QString& revision, ErrorPtr* error);
    // With a safeguard, the changes it snapshots are kept on disk before anything is discarded.
    void revertEntries(const QList<VLGitWorkingTreeEntry>& entries, const QString& revision,
                       std::shared_ptr<VLGitDiscardSafeguard> safeguard, CompletionHandler completionHandler);
    void discardLocalChangesForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                       CompletionHandler completionHandler);
    // The changes of the discards an ended Velto left records of go onto the stash list
    // (VLGitStoreInterruptedDiscardsOperation); the error says where.
    void storeInterruptedDiscards(const QString& gitDirectoryPath, CompletionHandler completionHandler);
    void moveEntry(const VLGitWorkingTreeEntry& entry, const QByteArray& destinationFilePath,
                   unsigned options, CompletionHandler completionHandler);
    // A local branch by its name, anything else detached at its commit (VLGitWorkingTreeManager+Checkout).
    void checkoutRevision(const QString& revision, CompletionHandler completionHandler);
    // The paths as the revision has them, in the index and the working tree; HEAD stays. The
    // handler gets the paths' files as the checkout left them (none after a failure).
    using CheckoutFilePathsHandler = std::function<void(
        const ErrorPtr& error, std::shared_ptr<const ZODivWorkingTreeSnapshot> filesAfter)>;
    void checkoutFilePaths(const QList<QByteArray>& filePaths, const QString& revision,
                           CheckoutFilePathsHandler completionHandler);
    // Modes: 1 hard, 2 soft, 3 mixed, 4 hard.
    void resetToRevision(const QString& revision, qint64 mode, CompletionHandler completionHandler);
    void setAssumeUnchangedBitForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                         CompletionHandler completionHandler);
    void unsetAssumeUnchangedBitForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                           CompletionHandler completionHandler);

    // Unmerged entries of the merge in progress. Resolve: 1 add, 2 delete, 3 my version, 4 their
    // version; restore into the working tree: 1 mine, 2 theirs, 3 the common ancestor's, 4 the
    // conflict with markers; save below the folder: 1 mine, 2 theirs. "Mine" is the user's side,
    // also during a rebase, judged by the model's merge status when the command is made.
    void resolveUnmergedEntries(const QList<VLGitWorkingTreeEntry>& entries, qint64 mode,
                                CompletionHandler completionHandler);
    // Whether every unmerged entry has the version a restore mode of 1 to 3 puts back; main thread.
    bool canRestoreUnmergedEntries(const QList<VLGitWorkingTreeEntry>& entries, qint64 mode) const;
    void restoreUnmergedEntries(const QList<VLGitWorkingTreeEntry>& entries, qint64 mode,
                                CompletionHandler completionHandler);
    // Entries back into their conflict: loaded while unmerged, or resolved since with git keeping
    // their stages.
    bool recreateUnmergedEntries(const QList<VLGitWorkingTreeEntry>& entries, ErrorPtr* error);
    void recreateUnmergedEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                 CompletionHandler completionHandler);
    // Both sides of an unmerged entry, mine and theirs as the user's (judged now, on the main
    // thread); the handler runs on the worker thread.
    using MergeConflictInfoHandler =
        std::function<void(const VLGitMergeConflictInfo& info, const ErrorPtr& error)>;
    void loadMergeConflictInfoForEntry(const VLGitWorkingTreeEntry& entry,
                                       MergeConflictInfoHandler completionHandler);
    // Every entry's info at once, without contents (the hashes tell whether a side has the file)
    // and without the commits, which are the merge's rather than a file's: the stages the status
    // listed (else one read of the index's stages) and one read of each working file, no git run.
    using MergeConflictInfosHandler =
        std::function<void(const QList<VLGitMergeConflictInfo>& infos, const ErrorPtr& error)>;
    void loadMergeConflictInfosForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                          MergeConflictInfosHandler completionHandler);
    using SaveUnmergedEntriesHandler =
        std::function<void(const QList<QUrl>& createdFileURLs, const ErrorPtr& error)>;
    // Announces nothing: the working tree does not change.
    void saveUnmergedEntries(const QList<VLGitWorkingTreeEntry>& entries, qint64 version,
                             const QUrl& destinationURL, SaveUnmergedEntriesHandler completionHandler);

    // One entry's unstaged diff (an untracked file as new) or staged diff, read without taking
    // index.lock; the handler runs on the worker thread, with no diff when there is none.
    using DiffHandler = std::function<void(const std::optional<ZODivDiff>& diff, const ErrorPtr& error)>;
    void diffByComparingWorkingTreeToIndexForEntry(const VLGitWorkingTreeEntry& entry,
                                                   const std::shared_ptr<const VLGitDiffOptions>& options,
                                                   DiffHandler completionHandler);
    void diffByComparingIndexToBaseForEntry(const VLGitWorkingTreeEntry& entry,
                                            const std::shared_ptr<const VLGitDiffOptions>& options,
                                            DiffHandler completionHandler);

    // The entries' unstaged or staged changes as one patch for git apply, binary changes whole; no
    // entries: those of the whole tree. The handler runs on the worker thread.
    using PatchHandler = std::function<void(const QByteArray& patch, const ErrorPtr& error)>;
    void
    patchByComparingWorkingTreeToIndexForEntries(const std::optional<QList<VLGitWorkingTreeEntry>>& entries,
                                                 const std::shared_ptr<const VLGitDiffOptions>& options,
                                                 PatchHandler completionHandler);
    void patchByComparingIndexToBaseForEntries(const std::optional<QList<VLGitWorkingTreeEntry>>& entries,
                                               const std::shared_ptr<const VLGitDiffOptions>& options,
                                               PatchHandler completionHandler);
    // The bytes of the entry's file (a link's target path), none when it cannot be read.
    using DataHandler = std::function<void(const std::optional<QByteArray>& data, const ErrorPtr& error)>;
    void dataForEntry(const VLGitWorkingTreeEntry& entry, DataHandler completionHandler);

    // The staged paths an abort of the process in progress would lose for good: not those that
    // hold what the commit a rebase stopped at brings.
    using FilePathsHandler = std::function<void(const QList<QByteArray>& filePaths, const ErrorPtr& error)>;
    void stagedPathsLostByAbort(FilePathsHandler completionHandler);

    // Announces a change of the working tree whether or not the patch applied.
    void applyPatch(const QByteArray& patchData, unsigned options, CompletionHandler completionHandler);
    // The index.lock a git ended abruptly left behind goes, so that commands can take it again;
    // refused while a git Velto started still runs in the repository.
    void removeStaleIndexLock(CompletionHandler completionHandler);

    // Commits: the handler gets the new commit's hash (empty after a failure). Success announces
    // a change of the repository and of its working tree.
    using CommitHandler = std::function<void(const QString& commitHash, const ErrorPtr& error)>;
    std::optional<QString> commitWithMessage(const QString& message, quint64 options, ErrorPtr* error);
    // Answers the commit's operation, which a cancel stops.
    std::shared_ptr<VLGitCommitOperation>
    commitWithMessage(const QString& message, quint64 options, CommitHandler completionHandler,
                      VLGitRepositoryOperation::StartHandler startHandler = {});
    // Both ends of a history rewrite, as git has them; empty after a failure.
    using RewriteHandler = std::function<void(const QString& originalHeadCommitHash,
                                              const QString& headCommitHash, const ErrorPtr& error)>;
    // The commit gets the new message; the handler gets HEAD before and after.
    void setCommitMessage(const QString& message, const QString& revision, RewriteHandler completionHandler);
    // HEAD back from the commit to its parent, index and files kept; refused once HEAD has moved on.
    void undoCommit(const QString& commitHash, const QString& parentCommitHash,
                    CompletionHandler completionHandler);
    // Snapshots for undo, taken at HEAD's commit: the index and the entries' files, or the index alone.
    using SnapshotHandler =
        std::function<void(const VLGitWorkingTreeSnapshot& snapshot, const ErrorPtr& error)>;
    std::optional<VLGitWorkingTreeSnapshot> snapshotForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                               ErrorPtr* error);
    void snapshotForEntries(const QList<VLGitWorkingTreeEntry>& entries, SnapshotHandler completionHandler);
    std::optional<VLGitWorkingTreeSnapshot>
    indexSnapshotForEntries(const QList<VLGitWorkingTreeEntry>& entries, ErrorPtr* error);
    void indexSnapshotForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                 SnapshotHandler completionHandler);
    // The index and the files of the entries and of every path that applying the revisions
    // without committing may write (cherry-pick or revert with the mainline, or a squash merge).
    void snapshotForApplyingRevisions(const QList<VLGitWorkingTreeEntry>& entries,
                                      const QStringList& revisions, unsigned mainline, bool mergesRevision,
                                      SnapshotHandler completionHandler);
    // The synchronous form announces the change after success; the asynchronous one only after a
    // failure (its caller reloads after success).
    bool restoreSnapshot(const VLGitWorkingTreeSnapshot& snapshot, bool resetsEntries, ErrorPtr* error);
    void restoreSnapshot(const VLGitWorkingTreeSnapshot& snapshot, bool resetsEntries,
                         CompletionHandler completionHandler);

    // Merge, rebase, cherry-pick and revert (VLGitWorkingTreeManager+Merge.cpp): writes of the
    // working-tree group. One that stops on conflicts fails with the merge-conflict error, whose
    // failure reason names the process left in progress. Option bits are the operations'.
    // The start handler (VLGitMergeProcessOperation) learns the commit git starts from.
    void mergeWithRevision(const QString& revision, unsigned options, CompletionHandler completionHandler,
                           VLGitMergeProcessOperation::StartHandler startHandler = {});
    void rebaseWithRevision(const QString& revision, unsigned options, CompletionHandler completionHandler);
    void rebaseWithRevision(const QString& revision, const std::optional<QString>& currentBaseRevision,
                            const std::optional<QString>& targetBaseRevision, unsigned options,
                            CompletionHandler completionHandler,
                            VLGitMergeProcessOperation::StartHandler startHandler = {});
    void cherryPickRevisions(const QStringList& revisions, unsigned mainline, unsigned options,
                             CompletionHandler completionHandler,
                             VLGitMergeProcessOperation::StartHandler startHandler = {});
    void revertRevisions(const QStringList& revisions, unsigned mainline, unsigned options,
                         CompletionHandler completionHandler,
                         VLGitMergeProcessOperation::StartHandler startHandler = {});
    void abortMergeWithCompletionHandler(CompletionHandler completionHandler);
    // Never skips a step: git refuses while conflicts remain rather than dropping the user's work.
    void continueMergeWithCompletionHandler(CompletionHandler completionHandler,
                                            VLGitMergeProcessOperation::StartHandler startHandler = {});
    // Leaves out the commit or patch the process stopped at (what it changed reset), then goes on.
    void skipMergeStepWithCompletionHandler(CompletionHandler completionHandler,
                                            VLGitMergeProcessOperation::StartHandler startHandler = {});
    // Back to the commit a merge-like command started from: the process in progress aborted, then
    // HEAD's branch reset there keeping local changes (refused where they would be overwritten).
    // Given the commit the command ended on, a HEAD moved elsewhere since fails with HeadMoved.
    // With `keepsSafeguard` the record of where the branch was stays for the caller to discard.
    void returnToCommit(const QString& targetCommitHash, const QString& resultCommitHash, bool keepsSafeguard,
                        CompletionHandler completionHandler);
    // As a repository's window opens: the branch an undo a killed Velto left half-way had taken back
    // goes back to its commit (ZODivMergeManager::putBackInterruptedReturn); the error says so.
    void putBackInterruptedReturn(CompletionHandler completionHandler);
    // As a repository's window opens: a merge whose git an ended Velto left without its commit goes
    // back in progress (ZODivMergeManager::putBackInterruptedMerge); the error says so.
    void putBackInterruptedMerge(CompletionHandler completionHandler);
    // HEAD of the process stopped for the user back on the commit it had there, the process kept;
    // at a stop on conflicts the unmerged entries are reset too.
    void returnToStopCommit(const QString& commitHash, bool isOnConflicts,
                            CompletionHandler completionHandler);
    // A read of the history group, announcing nothing.
    using CanMergeHandler = std::function<void(bool canMerge, const ErrorPtr& error)>;
    void canMergeRevision(const QString& sourceRevision, const QString& targetRevision,
                          CanMergeHandler completionHandler);

private:
    void enqueueDiffLoad(const VLGitWorkingTreeEntry& entry, bool isStaged,
                         const std::shared_ptr<const VLGitDiffOptions>& options,
                         DiffHandler completionHandler);
    void enqueuePatchLoad(bool isStaged, const std::optional<QList<VLGitWorkingTreeEntry>>& entries,
                          const std::shared_ptr<const VLGitDiffOptions>& options,
                          PatchHandler completionHandler);
    std::shared_ptr<VLGitCreateWorkingTreeSnapshotOperation>
    makeSnapshotOperation(const QList<VLGitWorkingTreeEntry>& entries, int snapshotMode);
    void enqueueSnapshot(const std::shared_ptr<VLGitCreateWorkingTreeSnapshotOperation>& operation,
                         SnapshotHandler completionHandler);
    // Whether a rebase is in progress, which swaps git's "ours" and "theirs"; main thread.
    bool swapsConflictSides() const;
    void enqueueStatusLoad(VLGitStatusOptions options, bool isForFileSystemChange,
                           CompletionHandler completionHandler);
};
