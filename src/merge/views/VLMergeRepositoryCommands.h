#pragma once

#include "VLGitAutoStashAnswer.h"
#include "VLRepositoryCommands.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class VLGitAction;
class VLGitMergeProcessInfo;
class VLGitMergeSequenceStep;
class VLGitPendingSnapshot;
class VLGitReplayMergeSequenceAction;
class VLUndoLock;

// The merge area's repository commands: merge, rebase (plain and onto a base), cherry-pick and
// revert start a merge-like process, Continue and Abort go on with or end it. Each is an undo step
// over its merge-process record (VLGitMergeProcessInfoManager): a starting command pushes its
// record, its undo takes exactly that record off, puts HEAD back on the commit it started from
// (aborting what is in progress, local changes kept) and its redo runs the command again and
// replays the stops the user had resolved, with their resolutions (+Start.cpp). Continue and
// Abort are undone by replaying the record to the stop they left (+Continue.cpp).
class VLMergeRepositoryCommands : public VLRepositoryCommands<VLMergeRepositoryCommands> {
public:
    using VLRepositoryCommands::VLRepositoryCommands;

    // Dialogues (+Dialogues.cpp), preset with the revision (empty: HEAD's upstream or the first ref).
    void showMergeDialogueWithRevision(const QString& revision = {});
    void showRebaseDialogueWithRevision(const QString& revision = {});
    // The sheets of a cherry-pick (commits oldest first) and a revert (newest first): mainline,
    // committing and fast-forward asked, then the command.
    void showCherryPickDialogueWithRevisions(const QStringList& revisions);
    void showRevertDialogueWithRevisions(const QStringList& revisions);
    // HEAD branch's upstream merged or rebased onto without asking; nothing without one.
    void quickMergeRevision();
    void quickRebaseOnRevision();

    // Option bits: merge 1 no commit, 2 squash, 4 no fast-forward, 8 verify signatures; rebase 1
    // keep empty commits, 2 keep merge commits, 4 onto; cherry-pick and revert 1 no commit, 2
    // fast-forward (cherry-pick).
    void mergeWithRevision(const QString& revision, quint64 options);
    void rebaseWithRevision(const QString& revision, quint64 options);
    void rebaseRevision(const QString& revision, const QString& currentBaseRevision,
                        const QString& targetBaseRevision, quint64 options);
    void cherryPickRevisions(const QStringList& revisions, quint64 mainline, quint64 options);
    void revertRevisions(const QStringList& revisions, quint64 mainline, quint64 options);

    void continueMerge();
    // The commit or patch the process stopped at is left out and the process goes on, as git's
    // skip; without a record to undo it by, asked first when the stop holds changes.
    void skipMergeStep();
    void abortMerge();
    // Asked by the window as it shows the repository: the branch an undo of an ended Velto had taken
    // back half-way goes back to its commit, and an alert says so.
    void putBackInterruptedReturn();
    // Asked by the window as it shows the repository: a merge whose git an ended Velto left without
    // its commit (its changes staged, no merge in progress) is in progress again, and an alert says so.
    void putBackInterruptedMerge();
    // What a command that left the process at a stop left in the files, for the record: a new
    // pending snapshot in the record as the command ends (before any undo can run), filled once
    // it reloaded (none when the process ended).
    static std::shared_ptr<VLGitPendingSnapshot> replaceLocalChangesAtStop(VLGitMergeProcessInfo& info);
    void recordLocalChangesAtStop(const std::shared_ptr<VLGitPendingSnapshot>& localChanges) const;

    // The record's steps (+Steps.cpp): a new current step after a stop; the steps an undo went back
    // over are dropped before a new one is taken.
    void addMergeSequenceStep(VLGitMergeProcessInfo& info) const;
    void invalidateMergeSequenceSteps(VLGitMergeProcessInfo& info) const;
    // From the handler of an undo or redo step that acts on the stop its record is at (`stepTitle`,
    // as the Edit menu named it): once that stop was ended outside Velto, the record goes, the
    // step is spent without acting and an alert says why; true then.
    bool refusesStepOverStopEndedOutside(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                         const QString& stepTitle) const;

private:
    // A rebase whose signed commits git would make again unsigned, since signing is off, asks
    // first, as a rewrite does; `start` runs once the check passed or the user went on.
    void confirmRebase(const QString& revision, const QString& upstream, quint64 options,
                       std::function<void(VLMergeRepositoryCommands&)> start);
    void startRebaseOnto(const QString& revision, const QString& currentBaseRevision,
                         const QString& targetBaseRevision, quint64 options);
    // Pushes the record (HEAD's branch and commit filled in now), registers the undo step under
    // the name and performs the action; see startedMergeProcessDidEnd.
    void startMergeProcess(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                           const std::shared_ptr<VLGitAction>& action, const QString& name);
    // After a stop the record gets a step, after a clean run the commit the command ended on; a
    // failure takes its record and step back. The working copy is shown for a stop.
    void startedMergeProcessDidEnd(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                   const VLGitAction& action);
    // A cherry-pick or revert that does not commit is undone from a snapshot of the index and of
    // the paths it may write, taken ahead of it (returned; null for every other command). The
    // record holds the snapshot its undo restores, settled once the command ended: with what the
    // command left in those paths (recordUncommittedApply), or failed after a stop or a failure.
    std::shared_ptr<VLGitPendingSnapshot> snapshotBeforeUncommittedApply(VLGitMergeProcessInfo& info) const;
    static std::shared_ptr<VLGitPendingSnapshot> uncommittedApplyResult(const VLGitMergeProcessInfo& info);
    // Called as the command ends, ahead of its reload and of whatever the user does next.
    void recordUncommittedApply(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                const std::shared_ptr<VLGitPendingSnapshot>& before,
                                const ErrorPtr& error) const;
    // Registers the redo, then restores the record's snapshot; refused or failed, the redo goes
    // and the undo comes back.
    void undoUncommittedApply(const std::shared_ptr<VLGitMergeProcessInfo>& info, const QString& name,
                              const std::shared_ptr<VLGitPendingSnapshot>& result);
    void undoMergeProcess(const std::shared_ptr<VLGitMergeProcessInfo>& info, const QString& name);
    void redoMergeProcess(const std::shared_ptr<VLGitMergeProcessInfo>& info, const QString& name);
    std::shared_ptr<VLUndoAction> registerMergeProcessUndo(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                                           const QString& name);

    void continueMerge(bool skipsCurrentStep);
    std::shared_ptr<VLUndoAction>
    registerContinueMergeUndo(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                              const QString& commitMessage, bool skipsCurrentStep,
                              const std::shared_ptr<VLGitPendingSnapshot>& localChanges);
    // Refused while a local change differs from what the continue left (`localChanges`).
    void undoContinueMerge(const std::shared_ptr<VLGitMergeProcessInfo>& info, const QString& commitMessage,
                           bool skipsCurrentStep, const std::shared_ptr<VLGitPendingSnapshot>& localChanges);
    // The answer given before the undo moved anything, when the record holds none. `refused` puts
    // the step back to be undone again, once HEAD is back where the continue left it.
    // The record of where the branch was before an undo took it back (ZODivReturnSafeguard), gone
    // once the undo ended or was refused.
    void discardReturnSafeguard() const;
    void replayToStopLeftByContinue(
        const std::shared_ptr<VLGitMergeProcessInfo>& info, const std::shared_ptr<VLUndoLock>& undoLock,
        const std::optional<VLGitAutoStashAnswer>& stashAnswer,
        const std::function<void(VLMergeRepositoryCommands&, const ErrorPtr&)>& refused);
    // Asks about the local changes the replay of an ended process would stash, unless the record
    // answers it: `isCancelled` when the user gave the command up.
    void askToStashBeforeReplay(
        const std::shared_ptr<VLGitMergeProcessInfo>& info,
        std::function<void(const std::optional<VLGitAutoStashAnswer>& answer, bool isCancelled)> handler);
    // Performs the replay; what it leaves at its stop goes into the record. The undo lock of a
    // command that began before the replay (optional) is released once the replay has reloaded.
    // `ranNothing` is called with the error when the replay failed before git ran its command
    // again; it presents the error and releases the undo lock.
    void
    performReplayToStop(const std::shared_ptr<VLGitReplayMergeSequenceAction>& action,
                        const std::shared_ptr<VLGitMergeProcessInfo>& info,
                        const std::shared_ptr<VLUndoLock>& undoLock = nullptr,
                        std::function<void(VLMergeRepositoryCommands&, const ErrorPtr&)> ranNothing = {});
    void abortMerge(bool isRedo);
    // A rebase that keeps signing as it began failed to sign: turning signing off does not help,
    // so the alert says so and offers to abort.
    void presentSigningFailureOfRebase(const ErrorPtr& error);
    // A commit of the process that could not sign with a key gpg will not sign with (expired,
    // revoked) reads gpg's reason before what the stop left in progress; any other error as it is.
    ErrorPtr signingErrorSayingWhy(const ErrorPtr& error) const;
    // The question before an abort that loses those staged changes for good.
    void askToAbortLosingStagedChanges(const QStringList& lost);
    std::shared_ptr<VLUndoAction>
    registerAbortMergeUndo(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                           const std::shared_ptr<VLGitPendingSnapshot>& localChanges);
    // Refused while a local change differs from what the abort left (`localChanges`).
    void undoAbortMerge(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                        const std::shared_ptr<VLGitPendingSnapshot>& localChanges);

    // Runs the record's command again up to the step, with the resolution made there. Local changes
    // that the process's end gave back are stashed around it, as around the command: git merges and
    // picks over no staged change.
    std::shared_ptr<VLGitReplayMergeSequenceAction>
    replayAction(const std::shared_ptr<VLGitMergeProcessInfo>& info, qint64 targetStep) const;
    // Once reloaded at a stop, the paths unmerged there go into its step.
    void setConflictedFilePaths(VLGitMergeSequenceStep& step) const;
    // The user's resolution of the stop the record is at, stored in its step once taken: the index
    // and every changed or conflicted path. Queued ahead of the command that leaves the stop.
    void storeSnapshotOfCurrentStep(const std::shared_ptr<VLGitMergeProcessInfo>& info) const;
    // HEAD's commit as the model has it after the last reload.
    QString headCommitHash() const;
    // Where the action left HEAD as git had it when it ended, else the model's HEAD.
    QString resultCommitHashOfAction(const VLGitAction& action) const;
    void showWorkingCopy() const;
    // After a command that no undo can cross.
    void removeAllUndoActions() const;
};
