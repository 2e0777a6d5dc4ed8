#pragma once

#include "VLGitRewrite.h"
#include "VLRepositoryCommands.h"

#include <QStringList>
#include <memory>
#include <optional>

class VLGitInteractiveRebaseMergeProcessInfo;
class VLGitMergeProcessInfo;
class VLGitResetRevisionAction;
class VLGitRewriteRevisionsAction;

// The history-rewriting commands of a repository window: squash, fix up, move, delete, edit,
// amend and rebase onto a new base commits of the current branch. Each is checked for commits that came in
// through merges or are already upstream (a warning names them), confirmed, and run as an undo step named
// after it whose undo aborts the rewrite while it is in progress, or else goes back to the commit before it
// while HEAD is the commit it made; redo runs it again. A rewrite that stops on conflicts shows
// the working copy instead of an error and keeps its step. Nothing happens without a window.
// Each run keeps a merge-process record on the repository's stack while it stands, so that
// Continue and Abort of its stops, and their undo, find it rather than an older process's.
class VLRewriteRepositoryCommands : public VLRepositoryCommands<VLRewriteRepositoryCommands> {
public:
    using VLRepositoryCommands::VLRepositoryCommands;

    // The commits as the history's menu lists them, newest first: all but the last go into the last.
    void squashRevisions(const QStringList& revisions);
    void fixupRevisions(const QStringList& revisions);
    // The check, then the confirmation (none for edit and amend without a warning; none for squash,
    // fixup and move when their skip-confirmation default is set), then the rewrite.
    void rewriteRevisions(const VLGitRewrite& rewrite);
    void performRewrite(const VLGitRewrite& rewrite);
    // Rebase Onto (+RebaseOnto.cpp): with commits (history's, newest first) the sheet asks for the
    // new base they alone go onto, a rewrite of the branch; without, it asks for the current and
    // the new base of HEAD's branch, the merge area's rebase onto.
    void rebaseOnto(const QStringList& revisions);

    // Resets (+Reset.cpp): the sheet with the revision preset (empty: none yet) resets in mode 2
    // when it keeps local changes, else 4; discarding all local changes resets to HEAD in mode 1.
    // Each is an undo step "Reset Revision" whose undo goes back, local changes included, only while
    // HEAD is where the reset left it; its redo resets again only while HEAD is where it was.
    void resetToRevision(const QString& revision);
    void discardAllLocalChanges();
    // The undo step is named as the user's command: "Reset Revision", or "Discard All Local Changes".
    void performReset(const QString& revision, qint64 mode,
                      const std::optional<QString>& expectedHeadCommitHash = {},
                      const QString& undoActionName = QString());

    // Exports (+ExportRevision.cpp): the sheet chooses the revision and ZIP or folder, a panel the
    // destination; an item already there is replaced only once the user agrees. Nothing of the
    // repository changes, so there is no undo step. Without paths the whole tree goes.
    void exportRevision(const QString& revision, const QStringList& filePaths = {});
    // A ZIP of the files at the revision, after a panel for its name.
    void archiveRevision(const QString& revision, const QStringList& filePaths);
    void performExportRevision(const QString& revision, const QString& destinationPath, bool createsArchive,
                               bool overwrites, const QStringList& filePaths = {});

    // As the repository's window shows it: the local changes of a rewrite an ended Velto left are
    // put back and what was found is said; nothing while a command of the repository runs.
    void putBackInterruptedRewrite();

    // A rewrite's record and the rewrite a record runs again.
    static std::shared_ptr<VLGitInteractiveRebaseMergeProcessInfo>
    recordOfRewrite(const VLGitRewrite& rewrite);
    static VLGitRewrite rewriteOfRecord(const VLGitInteractiveRebaseMergeProcessInfo& info);

private:
    void chooseExportDestination(const QString& revision, const QStringList& filePaths, bool createsArchive);
    void confirmRewrite(const VLGitRewrite& rewrite, const ErrorPtr& validationError);
    std::shared_ptr<VLUndoAction> registerRewriteUndo(const VLGitRewrite& rewrite,
                                                      const std::shared_ptr<VLGitMergeProcessInfo>& info);
    // The undo of the reset the action ran, taking its ends and snapshot once it ended; a refused
    // undo changed nothing and registers the step again.
    std::shared_ptr<VLUndoAction> registerResetUndo(const QString& revision, qint64 mode,
                                                    const std::shared_ptr<VLGitResetRevisionAction>& action,
                                                    const QString& undoActionName);
    // Takes exactly the rewrite's record off; a refused undo puts it and the step back. At a stop
    // the abort would throw away what was changed there since the process left it (the record's
    // `localChangesAtStop`): the undo is refused then.
    void undoRewrite(const VLGitRewrite& rewrite, const std::shared_ptr<VLGitMergeProcessInfo>& info);
    void performUndoRewrite(const VLGitRewrite& rewrite, const std::shared_ptr<VLGitMergeProcessInfo>& info,
                            const std::shared_ptr<VLUndoAction>& redo);
    void controllerDidPerformRewriteAction(const VLGitRewriteRevisionsAction& action,
                                           const std::shared_ptr<VLGitMergeProcessInfo>& info);
    // Once reloaded: a stop (on conflicts or for editing) is the record's step with the paths
    // unmerged there, and what it left in the files goes into the record; a finished run gives
    // the commit it made.
    void rewriteActionDidReload(const VLGitRewriteRevisionsAction& action,
                                const std::shared_ptr<VLGitMergeProcessInfo>& info);
};
