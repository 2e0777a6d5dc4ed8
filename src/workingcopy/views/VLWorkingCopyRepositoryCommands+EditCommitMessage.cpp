/*
 * Rewords one commit and makes that undoable. A request is first validated, with a warning if the
 * rewrite calls for one; then the commit's hash and message are loaded, shown in a sheet, and
 * handed to the action once gpg keys are ready. Asynchronous stages hold a weak controller and
 * lock it again before going on, so a controller gone in between ends the flow quietly. Undo works
 * from two HEAD hashes recorded when the action succeeds.
 */
#include "VLWorkingCopyRepositoryCommands.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLEditCommitMessageDialogueViewController.h"
#include "VLGitCommit.h"
#include "VLGitEditCommitMessageAction.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLGitUndoCommitAction.h"
#include "VLRewriteWarningAlert.h"

#include <QCoreApplication>

void VLWorkingCopyRepositoryCommands::editCommitMessageOfRevision(const QString& revision)
{
    VL_ASSERT_MAIN_THREAD();
    if (!repositoryWindow())
        return;
    // A detached HEAD rewrites no branch: there is nothing merged or upstream to warn of.
    if (!repository()->headBranch()) {
        showEditCommitMessageSheet(revision);
        return;
    }
    // Rewording remakes the commits after it too: merged or upstream ones are named first, and a
    // check that cannot run says why.
    const auto weakSelf = weakController();
    VLGitHistoryManager::managerWithRepository(repository())
        ->validateRewriteRevisions(
            {revision}, {}, true,
            [weakSelf, revision](const ErrorPtr& validationError, const ErrorPtr& error) {
                // The answer is handled on the main queue because the sheet and the alert are UI,
                // and showEditCommitMessageSheet asserts the main thread.
                MainQueue::async([weakSelf, revision, validationError, error] {
                    const auto self = lockCommands(weakSelf);
                    if (!self)
                        return;
                    // Three outcomes, in this order: error means the check itself failed and is
                    // presented; no validationError means the sheet opens straight away; a
                    // validationError needs the user's confirmation first. If the window has
                    // closed by then, nothing happens, so the rewrite never goes ahead unwarned.
                    if (error) {
                        self->presentError(error);
                    } else if (!validationError) {
                        self->showEditCommitMessageSheet(revision);
                    } else if (self->repositoryWindow()) {
                        VLRewriteWarningAlert::present(
                            self->repositoryWindow(), *validationError, VLRewriteWarningAlert::Command::Edit,
                            QCoreApplication::translate("VLGitRepositoryController", "Edit Commit Message"),
                            [weakSelf, revision](bool confirmed) {
                                // Locked anew, since the controller may have gone while the alert
                                // was open.
                                const auto again = lockCommands(weakSelf);
                                if (again && confirmed)
                                    again->showEditCommitMessageSheet(revision);
                            });
                    }
                });
            });
}

void VLWorkingCopyRepositoryCommands::showEditCommitMessageSheet(const QString& revision)
{
    VL_ASSERT_MAIN_THREAD();
    const auto manager = VLGitHistoryManager::managerWithRepository(repository());
    const auto weakSelf = weakController();
    manager->loadCommitForRevision(
        revision, false, [weakSelf, manager](const VLGitCommit& commit, const ErrorPtr& error) {
            const QString hash = error ? QString() : commit.commitHash();
            const QString message = error ? QString() : commit.message();
            MainQueue::async([weakSelf, hash, message, error] {
                const auto self = lockCommands(weakSelf);
                if (!self)
                    return;
                if (error) {
                    self->presentError(error);
                    return;
                }
                // From here on the loaded commit's hash stands in for the revision that was asked
                // for, so the sheet, the action and its redo all name the same commit.
                self->showEditCommitMessageSheet(hash, message);
            });
        });
}

void VLWorkingCopyRepositoryCommands::showEditCommitMessageSheet(const QString& hash, const QString& message)
{
    showSheet([&] { return std::make_unique<VLEditCommitMessageDialogueViewController>(hash, message); },
              [hash](VLWorkingCopyRepositoryCommands& commands,
                     VLEditCommitMessageDialogueViewController& dialogue) {
                  const QString typed = dialogue.commitMessage();
                  // Run when the rewrite fails: it reopens the sheet with the text the user typed
                  // rather than the commit's old message, so a failure does not cost them their
                  // wording.
                  const auto giveBack = [weakSelf = commands.weakController(), hash, typed] {
                      if (const auto self = lockCommands(weakSelf))
                          self->showAfterError([hash, typed](VLWorkingCopyRepositoryCommands& again) {
                              again.showEditCommitMessageSheet(hash, typed);
                          });
                  };
                  // Runs exactly once: waitsForGPGKeys calls it later if it returns true, and
                  // never calls it if it returns false, including when the keys were already
                  // listed, so the caller then runs it directly.
                  const auto amend = [hash, typed, giveBack](VLWorkingCopyRepositoryCommands& ready) {
                      ready.performEditCommitMessage(hash, typed, giveBack);
                  };
                  // As a commit does, a rewrite that signs waits for gpg's key listing.
                  if (!commands.waitsForGPGKeys(amend))
                      amend(commands);
              });
}

// The redo passes no onFailed, so a redone reword that fails does not bring the sheet back.
void VLWorkingCopyRepositoryCommands::performEditCommitMessage(const QString& revision,
                                                               const QString& message,
                                                               std::function<void()> onFailed)
{
    VL_ASSERT_MAIN_THREAD();
    auto action = std::make_shared<VLGitEditCommitMessageAction>(repository());
    action->setRevision(revision);
    action->setCommitMessage(message);
    // The undo step has to be registered before the action runs, when the new HEAD is not yet
    // known. Both therefore share this pair, which stays empty until the success callback fills
    // it. If HEAD goes from A to B, it becomes {A, B}, and undo passes B as the commit and A as
    // its parent, although A is really the HEAD from before the rewrite.
    const auto heads = std::make_shared<std::pair<QString, QString>>();
    action->setUndoAction(registerEditCommitMessageUndo(revision, message, heads));
    performUndoableAction(
        action,
        [action, heads] {
            *heads = {action->originalHeadCommitHash(), action->headCommitHash()};
        },
        std::move(onFailed));
}

std::shared_ptr<VLUndoAction> VLWorkingCopyRepositoryCommands::registerEditCommitMessageUndo(
    const QString& revision, const QString& message,
    const std::shared_ptr<std::pair<QString, QString>>& heads)
{
    auto undoAction = registerUndo([revision, message, heads](VLWorkingCopyRepositoryCommands& commands) {
        // Registered before the undo runs, while its handler is still active; the completion below
        // withdraws it if the undo is refused.
        const auto redo =
            commands.registerUndo([revision, message](VLWorkingCopyRepositoryCommands& redoing) {
                // As the reword itself, a redone one that signs waits for gpg's key listing.
                if (!redoing.defersRedoForGPGKeys())
                    redoing.performEditCommitMessage(revision, message);
            });
        auto undo = std::make_shared<VLGitUndoCommitAction>(commands.repository());
        undo->setCommitHash(heads->second);
        undo->setParentCommitHash(heads->first);
        const auto weakSelf = commands.weakController();
        commands.performAction(undo, [weakSelf, redo, revision, message, heads](const ErrorPtr& error) {
            const auto self = lockCommands(weakSelf);
            if (!self || !error)
                return;
            // Refused (HEAD moved on since): nothing changed, so nothing is to be redone, and the
            // step stays for when HEAD is back.
            self->invalidateUndoAction(redo);
            // The same pair is handed on, so the renewed step still names the two HEADs of the
            // original rewrite.
            self->registerEditCommitMessageUndo(revision, message, heads);
            self->presentError(error);
        });
    });
    setUndoActionName(QCoreApplication::translate("VLGitRepositoryController", "Edit Commit Message"));
    return undoAction;
}
