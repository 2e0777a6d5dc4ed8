/*
 * Moves HEAD to a revision, or drops the local changes at HEAD, as a step the user can undo and
 * redo. Both commands show a sheet whose answer goes to performReset, which builds one action,
 * ties an undo to it and runs it. The undo closure shares that action object, so it can read the
 * commits and the snapshot which the action holds once the reset has ended. Redo calls
 * performReset again, which registers a fresh undo, so the cycle can repeat.
 */
#include "VLRewriteRepositoryCommands.h"

#include "Assert.h"
#include "VLDiscardAllLocalChangesDialogueViewController.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLGitResetRevisionAction.h"
#include "VLResetToRevisionDialogueViewController.h"

#include <QCoreApplication>

namespace {

// The reset modes the commands request: 1 drops every local change, 2 keeps them, 4 drops them too.
constexpr qint64 DiscardingResetMode = 1;
constexpr qint64 KeepingResetMode = 2;
constexpr qint64 HardResetMode = 4;

} // namespace

void VLRewriteRepositoryCommands::resetToRevision(const QString& revision)
{
    VL_ASSERT_MAIN_THREAD();
    QStringList refNames;
    for (const std::shared_ptr<VLGitRef>& ref : repository()->allRefsSortedByRelevance())
        refNames.append(ref->refName());
    // The factory borrows revision and refNames by reference, so showSheet has to call it before
    // this method returns. The second lambda captures nothing and gets the commands as an
    // argument.
    showSheet([&] { return std::make_unique<VLResetToRevisionDialogueViewController>(revision, refNames); },
              [](VLRewriteRepositoryCommands& commands, VLResetToRevisionDialogueViewController& dialogue) {
                  commands.performReset(dialogue.revision(),
                                        dialogue.keepsChanges() ? KeepingResetMode : HardResetMode);
              });
}

void VLRewriteRepositoryCommands::discardAllLocalChanges()
{
    VL_ASSERT_MAIN_THREAD();
    showSheet([] { return std::make_unique<VLDiscardAllLocalChangesDialogueViewController>(); },
              [](VLRewriteRepositoryCommands& commands, VLDiscardAllLocalChangesDialogueViewController&) {
                  commands.performReset(
                      QStringLiteral("HEAD"), DiscardingResetMode, std::nullopt,
                      QCoreApplication::translate("VLGitRepositoryController", "Discard All Local Changes"));
              });
}

void VLRewriteRepositoryCommands::performReset(const QString& revision, qint64 mode,
                                               const std::optional<QString>& expectedHeadCommitHash,
                                               const QString& undoActionName)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(!revision.isEmpty(), "revision");
    auto action = std::make_shared<VLGitResetRevisionAction>(repository());
    action->setRevision(revision);
    action->setResetMode(mode);
    action->setExpectedHeadCommitHash(expectedHeadCommitHash);
    // Registered before the reset runs, when its commits are not yet known: the closure therefore
    // keeps the action itself and not copies of its hashes.
    action->setUndoAction(registerResetUndo(revision, mode, action, undoActionName));
    performUndoableAction(action);
}

std::shared_ptr<VLUndoAction>
VLRewriteRepositoryCommands::registerResetUndo(const QString& revision, qint64 mode,
                                               const std::shared_ptr<VLGitResetRevisionAction>& action,
                                               const QString& undoActionName)
{
    auto undo = registerUndo([revision, mode, action, undoActionName](VLRewriteRepositoryCommands& commands) {
        // By now the reset has ended, so the original hash can be copied. After a reset from D to
        // B it is D, and redo passes D on as the expected HEAD commit.
        const auto redo = commands.registerUndo(
            [revision, mode, undoActionName,
             original = action->originalHeadCommitHash()](VLRewriteRepositoryCommands& redoing) {
                redoing.performReset(revision, mode, original, undoActionName);
            });
        auto undoAction = std::make_shared<VLGitResetRevisionAction>(commands.repository());
        undoAction->setUndoneReset(action->originalHeadCommitHash(), action->headCommitHash(),
                                   action->snapshot());
        const auto weakSelf = commands.weakController();
        commands.performAction(
            undoAction, [weakSelf, revision, mode, action, undoActionName, redo](const ErrorPtr& error) {
                const auto self = lockCommands(weakSelf);
                if (!self || !error)
                    return;
                // Refused (HEAD moved on, a file changed since): nothing changed, so the step stays to be
                // undone once the way is clear.
                self->invalidateUndoAction(redo);
                // The same action is passed on, since its hashes and snapshot are what the next
                // attempt at this undo needs. The redo is withdrawn first, as nothing was undone
                // that it could repeat.
                self->registerResetUndo(revision, mode, action, undoActionName);
                self->presentError(error);
            });
    });
    setUndoActionName(undoActionName.isEmpty()
                          ? QCoreApplication::translate("VLGitRepositoryController", "Reset Revision")
                          : undoActionName);
    return undo;
}
