#pragma once

#include "ZODivError.h"
#include "ZODivMergeState.h"
#include "ZODivRepository.h"
#include "ZODivRewriteSafeguard.h"
#include "ZODivWorkingTreeSnapshot.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <functional>
#include <optional>

class Error;
class GitArguments;
class ZODivCommit;
using ErrorPtr = std::shared_ptr<const Error>;

struct ZODivMergeOptions {
    bool squashesCommits = false; // the changes staged, no commit; the other options are not used
    bool commitsChanges = true;
    bool fastForwards = true; // false: a merge commit even where a fast-forward would do
    bool verifiesSignatures = false;
};

struct ZODivRebaseOptions {
    bool keepsEmptyCommits = false;
    bool preservesMergeCommits = false;
};

// Cherry-picks and reverts.
struct ZODivSequenceOptions {
    bool commitsChanges = true;
    bool fastForwards = false;         // cherry-pick only
    unsigned mainlineParentNumber = 0; // the parent a merge commit is taken against; 0 for none
};

// What a rewrite of commits would change beyond the branch itself.
struct ZODivRewriteCheck {
    bool includesMergedCommits = false;   // some are off the branch's first-parent line
    bool includesUpstreamCommits = false; // some are on the branch's upstream already
    bool dropsSignatures = false;         // signing is off, and a commit to be made again is signed
};

// Reads what is in progress in a repository's working tree (taking no lock) and rewrites commits.
class ZODivMergeManager {
public:
    static ZODivMergeManager mergeManagerWithRepository(const ZODivRepository& repository);
    // How the stash of local changes an undo carries back begins its message; a Velto that ended
    // before applying it leaves it on the list.
    static constexpr char CarriedBackStashMessagePrefix[] = "Velto: local changes carried back to ";

    // Mode 0 when nothing is in progress; an error only when git cannot name the state files.
    std::optional<ZODivMergeState> mergeState(ErrorPtr* error) const;
    // Puts the message for the commit that concludes the merge, cherry-pick or revert in progress
    // where git keeps the one it prepared (MERGE_MSG), so that it outlives Velto and a commit made
    // in a terminal takes it too. Only over git's own file of such a process: none, it refuses.
    // Returns the message as the merge state reads it back.
    std::optional<QString> storePreparedMessage(const QString& message, ErrorPtr* error) const;
    // The commit gets the message on the current branch, taken as it is but for trailing blanks;
    // the commits after it are made again (merges kept, local changes stashed around it). HEAD is
    // amended; an older commit is reworded by a rebase whose editors are Velto's own editor program,
    // and the index and the changed files are then put back exactly as they were.
    bool setCommitMessage(const QString& message, const QString& revision, ErrorPtr* error) const;

    // History rewriting on the current branch (+Rewrite.cpp): an interactive rebase from below the
    // oldest commit involved follows a plan of Velto's (merges in the range kept), local changes
    // stashed around it and, where the branch's tree stays the same, the index and the changed files
    // put back exactly. Revisions must be non-merge commits of the branch; a rebase that stops on
    // conflicts fails with MergeConflict and stays in progress. The revisions go in history order.
    // Which of the commits lie off the first-parent line of HEAD's branch between its tip and where
    // a rewrite of them would start (the whole line when the root is among them), and which its
    // upstream holds, and whether signatures would be lost (those of the revisions themselves only
    // where the rewrite keeps them as commits); a detached HEAD fails. The commit they go into or
    // next to (empty for none) counts with them: the rewrite makes it again. Reads only, taking no
    // lock.
    std::optional<ZODivRewriteCheck> checkRewriteOfRevisions(const QStringList& revisions,
                                                             const QString& targetRevision,
                                                             bool keepsRevisions, ErrorPtr* error) const;
    // Whether rebasing the revision's commits that `upstream` does not hold drops signatures:
    // signing is off and one of the commits it makes again is signed. Reads only, taking no lock.
    std::optional<bool> rebaseDropsSignatures(const QString& revision, const QString& upstream,
                                              bool keepsMergeCommits, ErrorPtr* error) const;
    bool squashRevisions(const QStringList& revisions, const QString& targetRevision, ErrorPtr* error) const;
    bool fixupRevisions(const QStringList& revisions, const QString& targetRevision, ErrorPtr* error) const;
    // Below is older than the target, above newer.
    bool moveRevisions(const QStringList& revisions, const QString& targetRevision, bool movesBelow,
                       ErrorPtr* error) const;
    bool deleteRevisions(const QStringList& revisions, ErrorPtr* error) const;
    // The branch becomes the target base with the commits on top, in history order; the other
    // commits of the range from below the oldest of them to HEAD are left out.
    bool rebaseRevisionsOnto(const QStringList& revisions, const QString& targetBaseRevision,
                             ErrorPtr* error) const;
    // The rebase stops at the commit, in progress, for the user to change it and continue.
    bool editRevision(const QString& revision, ErrorPtr* error) const;
    // The staged changes go into the commit; the unstaged ones stay where they are.
    bool amendRevision(const QString& revision, ErrorPtr* error) const;

    // HEAD to the commit by `reset --keep` (refused where a local change would be lost), the staged
    // changes kept staged.
    bool resetKeepingLocalChanges(const QString& commitHash, ErrorPtr* error) const;
    // HEAD of a cherry-pick or revert stopped in a sequence onto the commit, by `reset --merge` at
    // conflicts, else `--keep`, the sequence still in progress where git stopped it (a reset alone
    // ends it). Git's abort check names the new HEAD, so an abort still rewinds to the start.
    bool moveSequenceStopToCommit(const QString& commitHash, bool isOnConflicts, ErrorPtr* error) const;

    // The index and the tracked files that differ from HEAD, as they are.
    std::optional<ZODivWorkingTreeSnapshot> changedFilesSnapshot(ErrorPtr* error) const;

    // Merge, rebase, cherry-pick and revert (+Merge.cpp). Revisions are taken as revisions, never as
    // options. A command that stops with a merge-like process in progress fails and its error says
    // so in its failure reason: MergeConflict while files are unmerged, otherwise git's own error.
    bool mergeWithRevision(const QString& revision, const ZODivMergeOptions& options, ErrorPtr* error) const;
    // Without a target base HEAD's branch goes onto the revision; with one, the commits of the
    // revision (a branch, which is checked out) after the current base go onto the target base.
    bool rebaseWithRevision(const QString& revision, const std::optional<QString>& currentBaseRevision,
                            const std::optional<QString>& targetBaseRevision,
                            const ZODivRebaseOptions& options, ErrorPtr* error) const;
    // In the order given.
    bool cherryPickRevisions(const QStringList& revisions, const ZODivSequenceOptions& options,
                             ErrorPtr* error) const;
    bool revertRevisions(const QStringList& revisions, const ZODivSequenceOptions& options,
                         ErrorPtr* error) const;
    // The error of a command that failed: once it left a process in progress, MergeConflict naming
    // the unmerged files, or the stop without them; otherwise the error as it came.
    ErrorPtr errorOfStopInProgress(const ErrorPtr& runError) const;
    // What a stop without conflicts says of the process it left in progress (see processName).
    static QString reasonOfStopInProgress(unsigned mergeMode);
    // The process in progress (the mode's), ended with everything as before it; nothing in progress:
    // no git call. A squash merge, which git cannot abort, is undone with `reset --merge`.
    bool abortMerge(ErrorPtr* error) const;
    // The rebase, cherry-pick, revert or patch series in progress goes on (skipping its current
    // step when asked: git resets what that step changed), commit messages as git proposes them,
    // but for a reword git was stopped in while committing, which first gets its new message; a
    // merge is ended by committing, so neither it nor nothing in progress runs git.
    bool continueMerge(bool skipsCurrentStep, ErrorPtr* error) const;
    // After git applied the autostash of a rebase or merge it ended (without the index), stages
    // again what the stash holds staged, where that still applies; nothing changes where it does not.
    void restageAutostash(const QString& stashCommitHash) const;
    // Back to the commit a merge-like command started from (+Undo.cpp): the process in progress is
    // aborted, then HEAD's branch is reset to the commit keeping local changes, carried over as a
    // stash would where a file they touch differs between the commits; changes that would not apply
    // there are refused, naming them, with nothing changed. With a result commit, a HEAD that is
    // neither there nor at the start fails with HeadMoved and nothing changes. From just before HEAD
    // moves until the return ended (or, with `keepsSafeguard`, until the caller discards it) a
    // ZODivReturnSafeguard says where the branch was.
    bool returnToCommit(const QString& targetCommitHash, const QString& resultCommitHash, bool keepsSafeguard,
                        ErrorPtr* error) const;
    // As a repository's window opens: the branch a return a killed Velto left half-way had taken
    // back goes back to its commit, then this fails with ReturnInterrupted saying what was found
    // and done (or, where local changes are in the way, how to put it back). True when there was
    // nothing to put back.
    bool putBackInterruptedReturn(ErrorPtr* error) const;
    // A merge (or a pull's merge) whose git ended before its commit, without the merge's state (a
    // ZODivMergeSafeguard left), whose merged changes the index holds as git left them: the merge is
    // put back in progress, to be committed or aborted, then this fails with MergeInterrupted saying
    // so (`afterVeltoEnded`: as a window opens, else right after the merge's own git was ended).
    // Where the index holds anything else, nothing is changed and the error says what was merged.
    // True when nothing of a merge was loose.
    bool putBackInterruptedMerge(bool afterVeltoEnded, ErrorPtr* error) const;
    // The paths that applying the commits without committing may write (+Undo.cpp): those each
    // changes against its parent (the mainline's, 1 when 0); with `mergesRevision` those the one
    // revision changes since its merge base with HEAD, as a squash merge takes them. Also the new
    // names of files renamed from those bases to HEAD, under which git writes their changes.
    std::optional<QList<QByteArray>> filePathsChangedByRevisions(const QStringList& revisions,
                                                                 unsigned mainline, bool mergesRevision,
                                                                 ErrorPtr* error) const;
    // Whether merging the revision into the target revision leaves no conflict, from a merge of the
    // two commits in memory (`merge-tree --write-tree`); the working tree is not touched.
    std::optional<bool> canMergeRevision(const QString& revision, const QString& targetRevision,
                                         ErrorPtr* error) const;

    // Whether the ancestor revision is reachable from the revision through parent links (a commit
    // is its own ancestor), by `merge-base --is-ancestor`; UnknownRevision when either names no commit.
    std::optional<bool> revisionIsAncestor(const QString& ancestorRevision, const QString& revision,
                                           ErrorPtr* error) const;

    // The staged paths an abort would lose for good (+Undo.cpp): those whose index entry differs
    // from the commit a rebase stopped at, whose own changes the abort keeps in the branch; every
    // staged path when no rebase is stopped at a commit.
    std::optional<QList<QByteArray>> stagedPathsLostByAbort(ErrorPtr* error) const;

    // The paths whose files or index entries differ from the commit HEAD is at (+Undo.cpp); a
    // submodule's checkout, which resets leave alone, is not among them.
    std::optional<QList<QByteArray>> locallyChangedPaths(const QString& headCommitHash,
                                                         ErrorPtr* error) const;

    // A refusal of a rewrite, a reset or their undo, whose reason the user reads as git's message.
    static ErrorPtr refusalError(ZODivErrorCode code, const QString& reason);
    // The refusal of a rewrite over a merge commit, made before git runs: only the reason to show.
    static ErrorPtr mergeCommitRefusal(const QString& reason);
    // Merges the two commits in memory (`merge-tree --write-tree`), printing the tree's hash first;
    // exit status 1 is a conflict.
    static GitArguments inMemoryMergeArguments(const QString& firstParentHash,
                                               const QString& secondParentHash);
    // The refusal of an undo that would go back over the conflicts in these files (local changes put
    // back over a command that went through): the user's changes are in them.
    static ErrorPtr conflictsInTheWayError(const QStringList& filePaths);

    // The editor program git runs during a reword; by default the helper "velto-git-editor".
    static QString editorToolPath();
    static void setEditorToolPath(const QString& path);

    // As a repository's window opens: a rewrite Velto did not see to its end and that nothing
    // keeps in progress any more (git finished it alone, or it never began) gets the local changes
    // back, then this fails with RewriteInterrupted saying what it found. Where putting them back
    // exactly would overwrite a change made since, they go on the stash list instead and the
    // reason names the stash. True when there was nothing to put back.
    bool putBackInterruptedRewrite(ErrorPtr* error) const;

private:
    // The name git's messages give a process of this merge mode ("merge", "rebase", …).
    static QString processName(unsigned mergeMode);
    struct RewriteStep {
        QString command; // pick, squash, fixup, drop or edit
        QString commitHash;
    };
    // The plan for the non-merge commits of the range, oldest first; none with the error set. The
    // range's commits, merges too, come beside them.
    using RewritePlanner = std::function<std::optional<QList<RewriteStep>>(
        const QStringList& commitHashes, const QList<ZODivCommit>& range, ErrorPtr* error)>;

    explicit ZODivMergeManager(ZODivRepository repository);
    // The paths that differ between HEAD and the commit and have local changes, staged or not; a
    // submodule only checked out at another commit has none (+Undo.cpp).
    std::optional<QList<QByteArray>> locallyChangedPathsBetween(const QString& headCommitHash,
                                                                const QString& commitHash,
                                                                ErrorPtr* error) const;
    // What is staged, as a patch against HEAD (+Undo.cpp).
    std::optional<QByteArray> stagedChanges(ErrorPtr* error) const;
    // returnToCommit once the safeguard is saved: the abort, then the reset (+Undo.cpp).
    bool moveBackToCommit(const QString& targetCommitHash, const ZODivMergeState& state,
                          QString headCommitHash, QByteArray staged, ErrorPtr* error) const;
    // returnToCommit where local changes lie in those paths (+Undo.cpp).
    bool carryLocalChangesBackTo(const QString& targetCommitHash, const QString& headCommitHash,
                                 const QList<QByteArray>& pathsInTheWay, ErrorPtr* error) const;
    // Runs the command that aborts a merge-like process; a refusal keeps git's words as its reason.
    bool runAbortCommand(const QStringList& command, ErrorPtr* error) const;
    // runAbortCommand; git's autostash, which git applies without the index, applied with it.
    bool runAbortPuttingBackAutostash(const QStringList& command, const ZODivMergeState& state,
                                      ErrorPtr* error) const;
    // Gives HEAD's commit the message, staged changes left out (+Reword.cpp); with `runsHooks`
    // git's commit hooks may refuse it, as they may a reword in a rebase.
    bool amendHeadMessage(const QString& message, bool runsHooks, ErrorPtr* error) const;
    // Gives HEAD's commit the staged changes and the message, as git's squash does: no hook runs.
    bool amendHeadWithStagedChanges(const QString& message, ErrorPtr* error) const;
    // Fails with IndexLocked, running nothing, while index.lock stands beside the index.
    bool refusesLockedIndex(ErrorPtr* error) const;
    // Runs a command of a merge-like process; after a failure the error names what is in progress.
    bool runSequenceCommand(const GitArguments& arguments, ErrorPtr* error,
                            const QMap<QString, QString>& environment = {}) const;
    // Runs the command that starts a merge-like process. One git could not commit in, for want of a
    // name and an email address, is aborted at once: nothing in it is the user's, and their work is
    // back as it was; the error is git's own refusal.
    bool startSequenceCommand(const GitArguments& arguments, ErrorPtr* error) const;
    // A rebase ended whose autostash git kept on the stash list (as its newest entry): where the
    // changes are, and the files it left conflicted. `isRewrite`: the rebase was Velto's rewrite.
    ErrorPtr localChangesLeftOnStashError(bool isRewrite) const;
    // The error of a continue or skip that did not end the process: git's own refusal when nothing
    // moved, what git was stopped at when it had rewritten the branch, else the stop's own.
    ErrorPtr errorOfUnfinishedContinue(const ZODivMergeState& before, const QString& headBefore,
                                       const ErrorPtr& error) const;
    // Where a rewrite of the commits starts: the common base of their first parents; empty when the
    // root is among them.
    std::optional<QString> rewriteBase(const QStringList& commitHashes, ErrorPtr* error) const;
    // With a revision to go onto, the plan's commits are taken onto it (`--onto`). An amend names
    // the commit HEAD was at before its staged changes were committed for the plan to fold in.
    bool rewriteRevisions(const QStringList& revisions, const RewritePlanner& planner, ErrorPtr* error,
                          const std::optional<QString>& ontoRevision = std::nullopt,
                          const QString& headBeforeAmendCommitHash = {}) const;
    // The interactive rebase that Velto's sequence editor plans (`-c` settings first, then
    // "rebase" and its options): it runs as the plan says whatever the user's rebase settings are.
    // `givesMessage`: the messages it writes are kept whole, lines starting with "#" too, and
    // stored as the UTF-8 they are written in.
    static GitArguments plannedRebaseArguments(bool givesMessage);
    // The stretch of straight history each commit of the range lies on: git's rebase of merges
    // replays each stretch between merges and branch points on its own.
    static QHash<QString, int> stretchesOfHistory(const QList<ZODivCommit>& range);
    // The message of the one squash among the steps: its commits' messages one after the other, as
    // git joins them. None without a squash, or with several (each would need its own).
    static std::optional<QString> squashMessage(const QList<RewriteStep>& steps,
                                                const QList<ZODivCommit>& commits);
    bool foldRevisions(const QStringList& revisions, const QString& targetRevision, const QString& command,
                       ErrorPtr* error) const;
    // The first merge among the commits (parents before children) that `--rebase-merges` makes
    // again, as it descends from a rewritten one, and that does not come out of its parents alone
    // (+Rewrite.cpp): git merges them anew, keeping neither a resolution nor a change made in the
    // merge. One that conflicts counts only with `countsConflicts` (else git stops on it for the
    // user to resolve again); an octopus merge is left to git. An empty text when there is none.
    std::optional<QString> mergeNotMadeAgainAsItIs(const QList<ZODivCommit>& commits,
                                                   const QStringList& rewrittenHashes, bool countsConflicts,
                                                   ErrorPtr* error) const;
    // Runs the change with the local changes put back around it as they were, kept on disk while it
    // runs (+Rewrite.cpp). A stop that waits for the user keeps the rebase and the safeguard; any
    // other stop is aborted with the local changes put back exactly.
    bool keepingLocalChanges(const std::function<bool(ErrorPtr*)>& change, ErrorPtr* error,
                             const QString& headBeforeAmendCommitHash = {}) const;
    // A rewrite that Velto did not see to its end (it was killed) is aborted where git left it in
    // progress, and the local changes are put back; then this fails with RewriteInterrupted, whose
    // reason says what was found. True when there was none.
    bool endInterruptedRewrite(ErrorPtr* error) const;
    // Whether git's rebase state folder holds only the autostash of a rebase refused before it
    // began, and its removal.
    bool isUnbegunRebaseLeft() const;
    bool endUnbegunRebase(ErrorPtr* error) const;
    // The branch HEAD is on ("refs/heads/…"); none while HEAD is detached.
    std::optional<QString> headBranchRefName() const;
    // The safeguard's local changes: exactly where HEAD's tree is the one the rewrite started from,
    // else the staged changes staged again where they apply. The safeguard is gone afterwards.
    bool putBackLocalChanges(const ZODivRewriteSafeguard& safeguard, bool* isExact, ErrorPtr* error) const;
    // After an amend's rewrite was undone, HEAD back where the amend began, the staged changes staged.
    bool putBackHeadBeforeAmend(const ZODivRewriteSafeguard& safeguard, ErrorPtr* error) const;
    // An amend of an older commit whose Velto was killed after it committed the staged changes and
    // before its rewrite began: the commit taken back, the changes staged, RewriteInterrupted saying
    // so. True when there was none.
    bool takeBackInterruptedAmendCommit(ErrorPtr* error) const;
    // What an interrupted rewrite that git left in progress no more had done.
    QString endOfInterruptedRewrite(const ZODivRewriteSafeguard& safeguard) const;
    // The local changes back after an interruption, as the reason then says (RewriteInterrupted,
    // always set unless git failed): exactly, unless that would overwrite a change made since.
    void putBackInterruptedLocalChanges(const ZODivRewriteSafeguard& safeguard, QString reason,
                                        const QString& ending, ErrorPtr* error) const;
    // The full hashes of the revisions, each of which must be among the commits.
    std::optional<QStringList> commitHashesInRange(const QStringList& revisions, const QStringList& commits,
                                                   ErrorPtr* error) const;
    // One word for the shell that git starts its editors with, whatever the text holds.
    static QString shellQuoted(const QString& text);

    ZODivRepository m_repository;
};
