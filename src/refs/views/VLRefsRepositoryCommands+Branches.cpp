/*
 * Creates a branch from a sheet and makes the creation undoable. The sheet's values go to
 * createBranchWithName, which registers the undo step, runs the git action and, if asked, checks
 * the new branch out. A failure leads back to a new sheet with the typed values; undo removes the
 * branch, and redo creates it again without a sheet. Callbacks that run later hold the controller
 * weakly and do nothing once it is gone.
 */
#include "VLRefsRepositoryCommands.h"

#include "VLCreateNewBranchViewController.h"
#include "VLGitCreateBranchAction.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitRevertCreateBranchAction.h"

void VLRefsRepositoryCommands::createNewBranch(const QString& startingRevision)
{
    // From a remote branch, the branch takes the name it has on its remote.
    const auto remoteBranch = repository()->remoteBranchForRefName(startingRevision);
    // Any other starting point proposes no name, and the options start at zero.
    showCreateBranchSheet(startingRevision, remoteBranch ? remoteBranch->localRefName() : QString(), 0);
}

void VLRefsRepositoryCommands::showCreateBranchSheet(const QString& revision, const QString& name,
                                                     unsigned options)
{
    // The first callback captures by reference, so showSheet has to call it before this method
    // returns. The second captures nothing and takes its values from the dialogue it is given.
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLCreateNewBranchViewController>(repository());
            // An empty revision leaves the dialogue with the start it chose itself.
            if (!revision.isEmpty())
                dialogue->setStartingRevision(revision);
            dialogue->setRefName(name);
            dialogue->setCreateBranchOptions(options);
            return dialogue;
        },
        [](VLRefsRepositoryCommands& self, VLCreateNewBranchViewController& dialogue) {
            // These are copied out because giveBack may run after the dialogue is gone.
            const QString name = dialogue.refName();
            const QString revision = dialogue.startingRevision();
            const unsigned options = dialogue.createBranchOptions();
            // git refusing the branch (another git's lock, say) should not cost what was typed.
            const auto giveBack = [weak = self.weakController(), name, revision, options] {
                if (const auto commands = lockCommands(weak))
                    commands->showAfterError([=](VLRefsRepositoryCommands& again) {
                        again.showCreateBranchSheet(revision, name, options);
                    });
            };
            self.createBranchWithName(name, revision, options, dialogue.checksOutBranch(), giveBack);
        });
}

void VLRefsRepositoryCommands::createBranchWithName(const QString& name, const QString& startingRevision,
                                                    unsigned options, bool checksOutBranch,
                                                    std::function<void()> onFailed)
{
    auto action = std::make_shared<VLGitCreateBranchAction>(repository(), name, startingRevision, options);
    // The branch goes again only while it is still at the commit it was created at.
    const auto created = std::make_shared<QString>();
    // The step is registered before the branch exists, when its commit is still unknown. It
    // therefore shares a string with the success callback, which fills in the hash; the undo reads
    // it only when it runs.
    action->setUndoAction(
        registerUndo([created, name, startingRevision, options](VLRefsRepositoryCommands& c) {
            // The redo step is registered before the revert starts. It passes no checkout choice
            // and no failure handler, so the declared defaults apply.
            c.registerUndo([name, startingRevision, options](VLRefsRepositoryCommands& redo) {
                redo.createBranchWithName(name, startingRevision, options);
            });
            // Moved or deleted meanwhile, the branch is the user's now: the step stays for when
            // it is back.
            c.performAction(std::make_shared<VLGitRevertCreateBranchAction>(c.repository(), name, *created),
                            [weakSelf = c.weakController()](const ErrorPtr& error) {
                                // The controller is locked only if there was an error; a revert
                                // that worked needs nothing more.
                                if (const auto self = error ? lockCommands(weakSelf) : nullptr)
                                    self->controller().presentUndoStepRefusedByGit(
                                        error, QStringLiteral("Create Branch"));
                            });
        }));
    setUndoActionName(QStringLiteral("Create Branch"));
    performUndoableAction(
        action,
        [controller = weakController(), action, created, name, checksOutBranch] {
            *created = action->createdCommitHash();
            // The checkout waits until the branch exists and goes through checkoutRevision, with
            // that method's own questions and undo step.
            if (const auto commands = checksOutBranch ? lockCommands(controller) : nullptr)
                commands->checkoutRevision(name);
        },
        std::move(onFailed));
}
