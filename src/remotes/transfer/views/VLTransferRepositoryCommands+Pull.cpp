/*
 * Pulls a ref into the head branch and lets the user undo the move. The sheet and the quick
 * command both go through pullRef, which turns a ref into a remote and a refspec for
 * performPullFromRemote. The undo step is registered before the pull starts and withdrawn
 * afterwards if the branch did not move. Undo and redo share movePulledBranch, which swaps the two
 * commits each time and runs an action made by a factory that is set from outside.
 */
#include "VLTransferRepositoryCommands.h"

#include "VLGitBranch.h"
#include "VLGitPullAction.h"
#include "VLGitPullOperation.h"
#include "VLGitPullSource.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLPullFromRemoteViewController.h"

#include "Assert.h"
#include "UserDefaults.h"
#include "VLGitWorkingTree.h"
#include "VLRepositoryUIController.h"

#include <QCoreApplication>

namespace {

// One factory for the whole process, empty until setReturnToCommitActionFactory fills it. It is
// returned by reference so that the setter can assign through it.
VLTransferRepositoryCommands::ReturnToCommitActionFactory& returnToCommitActionFactory()
{
    static VLTransferRepositoryCommands::ReturnToCommitActionFactory factory;
    return factory;
}

// The first argument is the translation context, under which the catalogue files the text. Under
// another context the lookup finds nothing and Qt returns the source text untranslated.
QString localized(const char* text)
{
    return QCoreApplication::translate("VLGitRepositoryController", text);
}

} // namespace

void VLTransferRepositoryCommands::pullRemoteBranch(const std::shared_ptr<VLGitRef>& ref)
{
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLPullFromRemoteViewController>(repository());
            dialogue->setSelectedRef(ref);
            return dialogue;
        },
        [](VLTransferRepositoryCommands& self, VLPullFromRemoteViewController& dialogue) {
            if (const auto selected = dialogue.selectedRef())
                self.pullRef(selected, dialogue.pullOptions());
        });
}

void VLTransferRepositoryCommands::quickPull()
{
    const auto head = repository()->headBranch();
    // A pull needs a branch to move, so a missing or detached head ends the command quietly.
    if (!head || head->isDetached())
        return;
    if (const auto source = VLGitPullSource::defaultPullSourceForHeadBranchOfRepository(*repository()))
        pullRef(source->ref(), userDefaultPullOptions());
}

// `ref` must not be null, as its type is read at once.
void VLTransferRepositoryCommands::pullRef(const std::shared_ptr<VLGitRef>& ref, quint64 options)
{
    // The type check is what makes the static cast valid. The refspec then uses the branch's name
    // on its remote: "topic" of "origin" becomes "refs/heads/topic", not
    // "refs/remotes/origin/topic".
    if (ref->type() == VLGitRefType::RemoteBranch) {
        const auto remoteBranch = std::static_pointer_cast<VLGitRemoteBranch>(ref);
        const auto remote = remoteBranch->remote();
        performPullFromRemote(remote ? std::optional(VLGitRemoteInfo::remoteInfoWithRemote(*remote))
                                     : std::nullopt,
                              QStringLiteral("refs/heads/%1").arg(remoteBranch->localRefName()), options);
    } else {
        performPullFromRemote(std::nullopt, ref->fullRefName(), options);
    }
}

quint64 VLTransferRepositoryCommands::userDefaultPullOptions()
{
    return UserDefaults::standardUserDefaults().boolForKey(
               QString::fromLatin1(VLUserDefaultsDialogueOptionPullUseRebase))
               ? VLGitPullOptionRebase
               : 0;
}

void VLTransferRepositoryCommands::setReturnToCommitActionFactory(ReturnToCommitActionFactory factory)
{
    returnToCommitActionFactory() = std::move(factory);
}

void VLTransferRepositoryCommands::performPullFromRemote(const std::optional<VLGitRemoteInfo>& remoteInfo,
                                                         const QString& refSpec, quint64 options)
{
    // The start commit has to be read before the action runs, because the pull itself moves the
    // head. It stays empty for a missing or detached head, which rules out the undo below.
    auto action = std::make_shared<VLGitPullAction>(repository(), remoteInfo, refSpec, options);
    const auto head = repository()->headBranch();
    const QString startCommitHash = head && !head->isDetached() ? head->commitHash() : QString();
    // Where the pull left HEAD is known only once it ended; an unborn or detached HEAD has no undo.
    const auto pulledCommitHash = std::make_shared<QString>();
    if (!startCommitHash.isEmpty() && returnToCommitActionFactory()) {
        // The handler holds the shared string rather than its text, which is still empty here; the
        // completion handler below fills it in.
        action->setUndoAction(
            registerUndo([pulledCommitHash, startCommitHash](VLTransferRepositoryCommands& commands) {
                commands.movePulledBranch(*pulledCommitHash, startCommitHash, true);
            }));
        setUndoActionName(localized("Pull"));
    }
    const auto weakSelf = weakController();
    // Decides whether the step stays. If the branch started at A and still is at A, the step goes.
    // If it is at B with no error and no merge under way, it stays, and undoing it moves the
    // branch from B to A.
    performAction(action, [weakSelf, action, pulledCommitHash, startCommitHash](const ErrorPtr& error) {
        const auto self = lockCommands(weakSelf);
        if (!self)
            return;
        *pulledCommitHash = action->headCommitHashAfterMainAction();
        // A failed pull, one that stopped on conflicts (whose merge the working copy goes on with)
        // and one that found nothing new did not move the branch. One that moved it and only failed
        // to put the local changes back keeps its step, which waits for their conflicts to go.
        if (const auto undo = action->undoAction();
            undo && ((error && !action->hasPerformedMainAction()) || pulledCommitHash->isEmpty() ||
                     *pulledCommitHash == startCommitHash || self->repository()->workingTree().isMerging()))
            self->invalidateUndoAction(undo);
        // An error takes precedence, so the working copy is brought up only for a pull that
        // stopped on conflicts without reporting one.
        if (error)
            self->presentError(error);
        // The window shows where the pull waits: the merge's header, its conflicts and how to end it.
        else if (action->stoppedOnConflicts())
            VLRepositoryUIController::sharedControllerForRepository(self->repository())->showWorkingCopy();
    });
}

// Registers the same step as performPullFromRemote, but with both commits already known, so they
// are captured by value.
std::shared_ptr<VLUndoAction> VLTransferRepositoryCommands::registerPullUndo(const QString& pulledCommitHash,
                                                                             const QString& startCommitHash)
{
    auto undo = registerUndo([pulledCommitHash, startCommitHash](VLTransferRepositoryCommands& commands) {
        commands.movePulledBranch(pulledCommitHash, startCommitHash, true);
    });
    setUndoActionName(localized("Pull"));
    return undo;
}

// After a pull from A to B, undo calls this with (B, A, true): it registers (A, B, false) as the
// way back and asks for an action with target A and result B. Redo then runs with (A, B, false)
// and registers (B, A, true) again.
void VLTransferRepositoryCommands::movePulledBranch(const QString& fromCommitHash,
                                                    const QString& toCommitHash, bool isUndo)
{
    VL_ASSERT_MAIN_THREAD();
    // Registered before the action has run, on the assumption that it will succeed; the completion
    // handler withdraws it on an error.
    const auto back =
        registerUndo([fromCommitHash, toCommitHash, isUndo](VLTransferRepositoryCommands& commands) {
            commands.movePulledBranch(toCommitHash, fromCommitHash, !isUndo);
        });
    setUndoActionName(localized("Pull"));
    const auto weakSelf = weakController();
    // Steps that lead here are registered only while a factory is set, and it must stay set as
    // long as they exist, since it is called here unchecked.
    performAction(returnToCommitActionFactory()(repository(), toCommitHash, fromCommitHash),
                  [weakSelf, back, fromCommitHash, toCommitHash, isUndo](const ErrorPtr& error) {
                      const auto self = lockCommands(weakSelf);
                      if (!self || !error)
                          return;
                      // Refused (HEAD moved on, or a change of the user's in the way): nothing
                      // changed, so an undo stays to be made once the way is clear.
                      self->invalidateUndoAction(back);
                      // The refused step has been used up, so an equal one is registered with the
                      // same two commits. This happens for an undo only; a refused redo is not put
                      // back.
                      if (isUndo)
                          self->registerPullUndo(fromCommitHash, toCommitHash);
                      self->presentError(error);
                  });
}
