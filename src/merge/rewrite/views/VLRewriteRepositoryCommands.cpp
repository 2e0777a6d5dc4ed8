/*
 * Runs the history rewrites of a repository and their undo and redo. rewriteRevisions has the
 * commits checked, confirmRewrite warns or asks where needed, and performRewrite pushes a record,
 * registers the undo and starts the action. That record is the shared state: the undo closure and
 * both completion handlers hold the same object, and the handlers fill in the commits before and
 * after the run, which the undo later reads. Undoing takes the record off the stack first, and a
 * refusal puts the record and the step back. Work that finishes later holds the commands weakly
 * and does nothing with them once they are gone.
 */
#include "VLRewriteRepositoryCommands.h"

#include "Assert.h"
#include "MainQueue.h"
#include "UserDefaults.h"
#include "VLConfirmationAlert.h"
#include "VLGPGKeyManager.h"
#include "VLGPGKeyViewHelper.h"
#include "VLGitBranch.h"
#include "VLGitErrors.h"
#include "VLGitHelpers.h"
#include "VLGitHistoryManager.h"
#include "VLGitInteractiveRebaseMergeProcessInfo.h"
#include "VLGitMergeProcessInfoManager.h"
#include "VLGitPendingSnapshot.h"
#include "VLGitRepository.h"
#include "VLGitRewriteManager.h"
#include "VLGitRewriteRevisionsAction.h"
#include "VLGitUndoRewriteAction.h"
#include "VLGitUser.h"
#include "VLGitWorkingTree.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLMergeRepositoryCommands.h"
#include "VLRewriteDefaults.h"
#include "VLRewriteWarningAlert.h"
#include "VLUndoController.h"
#include "VLUndoLock.h"
#include "VLWorkingTreeRepositoryCommands.h"
#include "ZODivRewriteSafeguard.h"

#include <QCoreApplication>

namespace {

// The context string is part of the key a translation is found by, so it has to stay as it is in
// the catalogues. Without a match Qt returns the source text.
QString text(const char* source)
{
    return QCoreApplication::translate("VLGitRepositoryController", source);
}

// What the user reads of one kind of rewrite.
struct RewriteTexts {
    QString singularTitle;   // the confirming button for one commit
    QString pluralTitle;     // for several, and for squash and fixup, which take in the target too
    QString singularMessage; // %1 the commit, %2 the target
    QString pluralMessage;   // %1 the count, %2 the target
    const char* skipConfirmationKey = nullptr;
};

// An empty singularMessage is a signal and not just a missing text: confirmRewrite takes it to
// mean that this kind runs without a question.
RewriteTexts textsOf(VLGitRewriteKind kind)
{
    switch (kind) {
    case VLGitRewriteKind::Squash:
        return {text("Squash Revision"), text("Squash Revisions"),
                text("Are you sure you want to squash revision “%1” into “%2”?"),
                text("Are you sure you want to squash %1 revisions into “%2”?"),
                VLUserDefaultsSquashRevisionsSkipConfirmation};
    case VLGitRewriteKind::Fixup:
        return {text("Fixup Revision"), text("Fixup Revisions"),
                text("Are you sure you want to fixup revision “%1” into “%2”?"),
                text("Are you sure you want to fixup %1 revisions into “%2”?"),
                VLUserDefaultsFixupRevisionsSkipConfirmation};
    case VLGitRewriteKind::Move:
        return {text("Move Revision"), text("Move Revisions"),
                text("Are you sure you want to move revision “%1”?"),
                text("Are you sure you want to move %1 revisions?"),
                VLUserDefaultsMoveRevisionsSkipConfirmation};
    // No skip key is given here, so the question before a delete cannot be turned off by a
    // default, unlike those for squash, fixup and move.
    case VLGitRewriteKind::Delete:
        return {text("Delete Revision"), text("Delete Revisions"),
                text("Are you sure you want to delete revision “%1”?"),
                text("Are you sure you want to delete %1 revisions?")};
    case VLGitRewriteKind::Edit:
        return {text("Edit Revision"), text("Edit Revision"), {}, {}};
    case VLGitRewriteKind::Amend:
        return {text("Amend Revision"), text("Amend Revision"), {}, {}};
    case VLGitRewriteKind::RebaseOnto:
        return {text("Rebase Onto"), text("Rebase Onto"), {}, {}};
    }
    return {};
}

// The warning's button and the undo step's name: one commit deleted or moved reads as one.
QString titleOf(const VLGitRewrite& rewrite)
{
    const RewriteTexts texts = textsOf(rewrite.kind);
    const bool takesInTarget =
        rewrite.kind == VLGitRewriteKind::Squash || rewrite.kind == VLGitRewriteKind::Fixup;
    // Squashing one commit into another has one entry in revisions but involves two commits, so
    // the step reads "Squash Revisions", while deleting one commit reads "Delete Revision".
    return rewrite.revisions.size() == 1 && !takesInTarget ? texts.singularTitle : texts.pluralTitle;
}

VLGitMergeProcessInfoManager& records()
{
    return VLGitMergeProcessInfoManager::sharedManager();
}

// Without a window for the repository this does nothing, so callers need not check for one.
void showWorkingCopy(const std::shared_ptr<VLGitRepository>& repository)
{
    if (const auto window =
            VLMainWindowControllerManager::sharedManager().windowControllerForRepository(repository))
        window->showWorkingCopyForRepositoryWithUUID(repository->uuid());
}

} // namespace

void VLRewriteRepositoryCommands::squashRevisions(const QStringList& revisions)
{
    VL_PARAMETER_ASSERT(revisions.size() > 1, "revisions.count > 1");
    // Splits the list at its end: from D, C, B the revisions become D and C and the target B. The
    // assertion above ensures that at least one commit is left to go into the target.
    rewriteRevisions({VLGitRewriteKind::Squash, revisions.mid(0, revisions.size() - 1), revisions.last()});
}

void VLRewriteRepositoryCommands::fixupRevisions(const QStringList& revisions)
{
    VL_PARAMETER_ASSERT(revisions.size() > 1, "revisions.count > 1");
    rewriteRevisions({VLGitRewriteKind::Fixup, revisions.mid(0, revisions.size() - 1), revisions.last()});
}

void VLRewriteRepositoryCommands::rewriteRevisions(const VLGitRewrite& rewrite)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(!rewrite.revisions.isEmpty(), "revisions");
    // Deleted, squashed or fixed-up revisions do not stay commits of their own: no signature of theirs is
    // lost.
    const bool keepsRevisions = rewrite.kind != VLGitRewriteKind::Delete &&
                                rewrite.kind != VLGitRewriteKind::Squash &&
                                rewrite.kind != VLGitRewriteKind::Fixup;
    // A rebase onto another base leaves that base as it is; the commit others go into or next to is
    // made again.
    const QString target = rewrite.kind == VLGitRewriteKind::RebaseOnto ? QString() : rewrite.targetRevision;
    const auto weakSelf = weakController();
    // The handler gets two different errors. validationError is a finding the user may still
    // override in the warning, whereas error means the check itself failed, which ends the
    // command.
    VLGitHistoryManager::managerWithRepository(repository())
        ->validateRewriteRevisions(
            rewrite.revisions, target, keepsRevisions,
            [weakSelf, rewrite](const ErrorPtr& validationError, const ErrorPtr& error) {
                // confirmRewrite asserts the main thread, so the answer is carried there whichever
                // thread it arrives on. The commands are locked only after that hop, as they may
                // go away in between.
                MainQueue::async([weakSelf, rewrite, validationError, error] {
                    const auto self = lockCommands(weakSelf);
                    if (!self)
                        return;
                    // A check that cannot run says why, and nothing is rewritten.
                    if (error)
                        self->presentError(error);
                    else
                        self->confirmRewrite(rewrite, validationError);
                });
            });
}

void VLRewriteRepositoryCommands::confirmRewrite(const VLGitRewrite& rewrite, const ErrorPtr& validationError)
{
    VL_ASSERT_MAIN_THREAD();
    const RewriteTexts texts = textsOf(rewrite.kind);
    const auto weakSelf = weakController();
    // Both alerts share this callback. It copies the rewrite because the answer can come after
    // this method has returned, and a declined question leaves nothing to clean up, since no
    // record or undo step exists yet.
    const auto confirmed = [weakSelf, rewrite](bool confirmed) {
        const auto self = lockCommands(weakSelf);
        if (self && confirmed)
            self->performRewrite(rewrite);
    };
    // Tested before the skip-confirmation default, so a user who turned the ordinary question off
    // still sees a warning. Kinds without a question of their own, such as edit, are warned about
    // here too.
    if (validationError) {
        if (repositoryWindow())
            VLRewriteWarningAlert::present(repositoryWindow(), *validationError,
                                           rewrite.kind == VLGitRewriteKind::Amend
                                               ? VLRewriteWarningAlert::Command::Amend
                                               : VLRewriteWarningAlert::Command::Edit,
                                           titleOf(rewrite), confirmed);
        return;
    }
    if (texts.singularMessage.isEmpty() ||
        (texts.skipConfirmationKey &&
         UserDefaults::standardUserDefaults().boolForKey(QString::fromLatin1(texts.skipConfirmationKey)))) {
        performRewrite(rewrite);
        return;
    }
    // The question cannot be asked without a window, and an unasked question counts as declined.
    if (!repositoryWindow())
        return;
    const bool hasOneRevision = rewrite.revisions.size() == 1;
    // Squash and fixup name the target too.
    const QString& format = hasOneRevision ? texts.singularMessage : texts.pluralMessage;
    // Fills %1: the short hash for a single commit, else the count. Squashing D and C into B gives
    // "squash 2 revisions into" followed by B's short hash, because the target is not counted.
    const QString first = hasOneRevision ? VLGitHelpers::makeShortObjectHash(rewrite.revisions.first())
                                         : QString::number(rewrite.revisions.size());
    const QString target = VLGitHelpers::makeShortObjectHash(rewrite.targetRevision);
    // The delete and move texts have no %2, and passing Qt an argument without a marker for it
    // would log a warning, so the target is given only where the text names it.
    const QString message =
        format.contains(QLatin1String("%2")) ? format.arg(first, target) : format.arg(first);
    const QString informativeText = rewrite.kind == VLGitRewriteKind::Delete
                                        ? text("Deleting revisions can be undone by using the reflog.")
                                        : text("Editing revisions can be undone by using the reflog.");
    VLConfirmationAlert::present(repositoryWindow(), message, informativeText,
                                 hasOneRevision ? texts.singularTitle : texts.pluralTitle, confirmed);
}

std::shared_ptr<VLGitInteractiveRebaseMergeProcessInfo>
VLRewriteRepositoryCommands::recordOfRewrite(const VLGitRewrite& rewrite)
{
    // The kind crosses over by its number, and rewriteOfRecord casts it back the same way. The
    // enumerators of both types must therefore keep matching values, or a recorded rewrite would
    // run again as another kind.
    auto info = std::make_shared<VLGitInteractiveRebaseMergeProcessInfo>(
        VLGitInteractiveRebaseMergeProcessInfo::Type(qint64(rewrite.kind)));
    info->setRevisions(rewrite.revisions);
    // The record has separate fields for a new base and for a target commit, while a rewrite has
    // one for both. rewriteOfRecord must choose by the same test to read back the field written
    // here.
    if (rewrite.kind == VLGitRewriteKind::RebaseOnto)
        info->setTargetBaseRevision(rewrite.targetRevision);
    else
        info->setTargetRevision(rewrite.targetRevision);
    info->setInsertsBelow(rewrite.insertsBelow);
    return info;
}

VLGitRewrite VLRewriteRepositoryCommands::rewriteOfRecord(const VLGitInteractiveRebaseMergeProcessInfo& info)
{
    const auto kind = VLGitRewriteKind(qint64(info.interactiveRebaseType()));
    return {kind, info.revisions(),
            kind == VLGitRewriteKind::RebaseOnto ? info.targetBaseRevision() : info.targetRevision(),
            info.insertsBelow()};
}

// Redo enters here directly, so it repeats neither the check nor the confirmation. Each run makes
// a record of its own.
void VLRewriteRepositoryCommands::performRewrite(const VLGitRewrite& rewrite)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(!rewrite.revisions.isEmpty(), "revisions");
    const std::shared_ptr<VLGitMergeProcessInfo> info = recordOfRewrite(rewrite);
    const auto head = repository()->headBranch();
    info->setTargetHEADRefName(head && !head->isDetached() ? head->refName() : QString());
    // A first value from the loaded model, empty when there is no head branch.
    // controllerDidPerformRewriteAction replaces it with the hash the action reports, if it
    // reports one.
    info->setTargetCommitHash(head ? head->commitHash() : QString());
    records().pushMergeProcessInfo(info, *repository());
    auto action = std::make_shared<VLGitRewriteRevisionsAction>(repository());
    action->setRewrite(rewrite);
    // The undo gets the record while the result is still unknown. Because the pointer is shared,
    // what the handlers write into it later is there when the undo runs.
    action->setUndoAction(registerRewriteUndo(rewrite, info));
    // The undo compares HEAD with the commit the rewrite made, which the reload's handler records:
    // chosen sooner, it would find HEAD "moved on".
    const auto undoLock = std::make_shared<VLUndoLock>(repository());
    const auto weakSelf = weakController();
    controller().performAction(
        action,
        [weakSelf, action, info](const ErrorPtr&) {
            if (const auto self = lockCommands(weakSelf))
                self->controllerDidPerformRewriteAction(*action, info);
        },
        [weakSelf, action, info, undoLock](const ErrorPtr&) {
            if (const auto self = lockCommands(weakSelf))
                self->rewriteActionDidReload(*action, info);
            // Released outside the test for self, so the lock ends even when the commands are gone
            // or the rewrite failed.
            undoLock->release();
        });
}

std::shared_ptr<VLUndoAction>
VLRewriteRepositoryCommands::registerRewriteUndo(const VLGitRewrite& rewrite,
                                                 const std::shared_ptr<VLGitMergeProcessInfo>& info)
{
    auto undoAction = registerUndo(
        [rewrite, info](VLRewriteRepositoryCommands& commands) { commands.undoRewrite(rewrite, info); });
    // Set on each registration, because a refused undo registers the step anew and it must show
    // the same title as before.
    setUndoActionName(titleOf(rewrite));
    return undoAction;
}

void VLRewriteRepositoryCommands::undoRewrite(const VLGitRewrite& rewrite,
                                              const std::shared_ptr<VLGitMergeProcessInfo>& info)
{
    VL_ASSERT_MAIN_THREAD();
    records().removeMergeProcessInfo(info, *repository());
    // Registered now and not on success, since the check and the undo action below report back
    // later. Both refusal paths must therefore withdraw it.
    const auto redo =
        registerUndo([rewrite](VLRewriteRepositoryCommands& commands) { commands.performRewrite(rewrite); });
    const auto localChangesAtStop = info->localChangesAtStop().value<std::shared_ptr<VLGitPendingSnapshot>>();
    // The comparison matters only at a stop whose local changes were recorded. After a finished
    // rewrite there is no stop to abort, so the undo goes straight on.
    if (!repository()->workingTree().isMerging() || !localChangesAtStop) {
        performUndoRewrite(rewrite, info, redo);
        return;
    }
    VLWorkingTreeRepositoryCommands::forController(controller())
        .checkLocalChangesSinceCommand(
            localChangesAtStop,
            [rewrite, info, redo](VLGitRepositoryController& controller, const ErrorPtr& refusal) {
                VLRewriteRepositoryCommands& self = forController(controller);
                if (!refusal) {
                    self.performUndoRewrite(rewrite, info, redo);
                    return;
                }
                // Reverses what undoRewrite did so far: the redo goes, the record returns to the
                // stack and the step is registered with the same record, so that it can be tried
                // again.
                self.invalidateUndoAction(redo);
                records().pushMergeProcessInfo(info, *self.repository());
                self.registerRewriteUndo(rewrite, info);
                self.presentError(refusal);
            });
}

void VLRewriteRepositoryCommands::performUndoRewrite(const VLGitRewrite& rewrite,
                                                     const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                                     const std::shared_ptr<VLUndoAction>& redo)
{
    auto undoAction = std::make_shared<VLGitUndoRewriteAction>(repository());
    undoAction->setRewrite(rewrite);
    // Both ends as git reported them: HEAD before the run, and the commit it made (none while it
    // is in progress, which the undo aborts).
    undoAction->setHeadCommitHashes(info->targetCommitHash(), info->resultCommitHash());
    const auto weakSelf = weakController();
    // On success nothing is left to do: the record is already off the stack and the redo already
    // registered. Only a refusal has to restore them.
    performAction(undoAction, [weakSelf, rewrite, info, redo](const ErrorPtr& error) {
        const auto self = lockCommands(weakSelf);
        if (!self || !error)
            return;
        // Refused (HEAD moved on, or a change in the way): nothing changed, so the step stays.
        self->invalidateUndoAction(redo);
        records().pushMergeProcessInfo(info, *self->repository());
        self->registerRewriteUndo(rewrite, info);
        self->presentError(error);
    });
}

void VLRewriteRepositoryCommands::controllerDidPerformRewriteAction(
    const VLGitRewriteRevisionsAction& action, const std::shared_ptr<VLGitMergeProcessInfo>& info)
{
    VL_ASSERT_MAIN_THREAD();
    if (!action.originalHeadCommitHash().isEmpty())
        info->setTargetCommitHash(action.originalHeadCommitHash());
    // A stop (for an edit, on conflicts) is recorded once reloaded.
    VLMergeRepositoryCommands::replaceLocalChangesAtStop(*info);
    const ErrorPtr error = action.error();
    if (!error) {
        // An edit stops for the user to change the commit there and continue; an amend took what
        // was staged there.
        const VLGitRewriteKind kind = action.rewrite().kind;
        // The other kinds leave the user where they are when they succeed.
        if (kind == VLGitRewriteKind::Edit || kind == VLGitRewriteKind::Amend)
            showWorkingCopy(repository());
        return;
    }
    // A conflict arrives as an error but counts as a stop: record and undo step stay, and no error
    // is shown.
    if (VLGitErrors::isGitMergeConflictError(*error)) {
        // Stopped on conflicts: the user resolves them and continues, or undoes the rewrite.
        VLMergeRepositoryCommands::forController(controller()).addMergeSequenceStep(*info);
        showWorkingCopy(repository());
        return;
    }
    // Any other failure leaves no rewrite to continue or undo, so its record and step are removed
    // before the error is shown.
    records().removeMergeProcessInfo(info, *repository());
    invalidateUndoActionOfFailedAction(action);
    if (!error->is(QLatin1String(VLGitErrorDomain), int(VLGitErrorCode::VLGitGPGSigningFailedError))) {
        presentError(error);
        return;
    }
    // git passes on no word of gpg's: a key gpg will not sign with is named, as at a commit, from a
    // listing of this run (the start leaves gpg alone until something needs it).
    const auto weakSelf = weakController();
    // The error is shown only once the keys are listed, so the message may come later than the
    // failure. Without a user the fingerprint passed on is empty.
    VLGPGKeyManager::sharedManager().performWithLoadedKeys([weakSelf, error] {
        if (const auto self = lockCommands(weakSelf)) {
            const auto user = self->repository()->user();
            self->presentError(VLGPGKeyViewHelper::signingErrorSayingWhy(
                error, user ? user->gpgKeyFingerprint() : QString()));
        }
    });
}

void VLRewriteRepositoryCommands::rewriteActionDidReload(const VLGitRewriteRevisionsAction& action,
                                                         const std::shared_ptr<VLGitMergeProcessInfo>& info)
{
    VL_ASSERT_MAIN_THREAD();
    // Such a failure was dealt with when the action ended, and its record is off the stack, so
    // there is nothing to complete.
    if (action.error() && !VLGitErrors::isGitMergeConflictError(*action.error()))
        return;
    if (const auto localChanges = info->localChangesAtStop().value<std::shared_ptr<VLGitPendingSnapshot>>())
        VLMergeRepositoryCommands::forController(controller()).recordLocalChangesAtStop(localChanges);
    const VLGitWorkingTree& workingTree = repository()->workingTree();
    if (!workingTree.isMerging()) {
        // This is the hash performUndoRewrite hands to the undo as the commit HEAD should be at.
        // At a stop it is not set.
        info->setResultCommitHash(action.headCommitHash());
        return;
    }
    // An edit stops without conflicts.
    if (info->steps().isEmpty())
        VLMergeRepositoryCommands::forController(controller()).addMergeSequenceStep(*info);
    QList<QByteArray> paths;
    for (const VLGitWorkingTreeEntry& entry : workingTree.allUnmergedWorkingTreeEntries())
        paths.append(entry.filePath());
    // last() needs a step to exist: a conflict had one added when the action ended, and an edit's
    // stop gets one just above. For an edit without conflicts the list is empty.
    info->steps().last().setConflictedFilePaths(paths);
}

void VLRewriteRepositoryCommands::putBackInterruptedRewrite()
{
    VL_ASSERT_MAIN_THREAD();
    // A locked undo controller means a command is under way, whose own state must not be taken for
    // that of an interrupted one. Without an undo controller the method goes on.
    if (const VLUndoController* undo = controller().undoController(); undo && undo->isLocked())
        return;
    // Leaves early when the git directory is not a local folder or the safeguard rules out
    // anything to put back, so the manager is not asked needlessly.
    if (const QUrl gitDirectory = repository()->gitDirectoryURL();
        !gitDirectory.isLocalFile() || !ZODivRewriteSafeguard::mayBeIn(gitDirectory.toLocalFile()))
        return;
    const auto weakSelf = weakController();
    VLGitRewriteManager::managerWithRepository(repository())
        ->putBackInterruptedRewrite([weakSelf](const ErrorPtr& error) {
            MainQueue::async([weakSelf, error] {
                if (const auto self = lockCommands(weakSelf); self && error)
                    self->presentError(error);
            });
        });
}
