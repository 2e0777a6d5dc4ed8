#include "VLRefsRepositoryCommands.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLCheckoutRevisionViewController.h"
#include "VLCommitsLeftBehindAlert.h"
#include "VLGitBranch.h"
#include "VLGitBranchManager.h"
#include "VLGitCheckoutAction.h"
#include "VLGitRepository.h"

#include <QCoreApplication>

void VLRefsRepositoryCommands::checkoutRevision(const QString& revision)
{
    checkoutRevisionKeepingCommitsLeftBehind(revision);
}

void VLRefsRepositoryCommands::checkoutRevisionKeepingCommitsLeftBehind(const QString& revision)
{
    VL_ASSERT_MAIN_THREAD();
    // Only a detached HEAD can hold commits that no branch does.
    const auto head = repository()->headBranch();
    if (!head || !head->isDetached() || head->isOrphaned() || !repositoryWindow()) {
        performCheckoutActionWithRevision(revision);
        return;
    }
    const auto weakSelf = weakController();
    VLGitBranchManager::managerWithRepository(repository())
        ->commitsLeftBehindByCheckingOut(
            revision, [weakSelf, revision](const ZODivCommitsLeftBehind& leftBehind, const ErrorPtr& error) {
                MainQueue::async([weakSelf, revision, leftBehind, error] {
                    const auto self = lockCommands(weakSelf);
                    if (!self)
                        return;
                    if (error) {
                        self->presentError(error);
                        return;
                    }
                    if (leftBehind.commitHashes.isEmpty() || !self->repositoryWindow()) {
                        self->performCheckoutActionWithRevision(revision);
                        return;
                    }
                    const auto target = self->repository()->branchForRefName(revision);
                    VLCommitsLeftBehindAlert::present(
                        self->repositoryWindow(), leftBehind,
                        QCoreApplication::translate("VLGitRepositoryController",
                                                    "Checking out \u201c%1\u201d")
                            .arg(target ? target->refName() : revision),
                        QCoreApplication::translate("VLGitRepositoryController", "Check Out"),
                        [weakSelf, revision,
                         head = leftBehind.headCommitHash](std::optional<QString> branchName) {
                            const auto again = lockCommands(weakSelf);
                            if (!again || !branchName)
                                return;
                            if (branchName->isEmpty()) {
                                again->performCheckoutActionWithRevision(revision);
                                return;
                            }
                            again->createBranchThenCheckout(*branchName, head, revision);
                        });
                });
            });
}

void VLRefsRepositoryCommands::createBranchThenCheckout(const QString& branchName, const QString& commitHash,
                                                        const QString& revision)
{
    const auto weakSelf = weakController();
    VLGitBranchManager::managerWithRepository(repository())
        ->createBranchWithName(branchName, commitHash, 0,
                               [weakSelf, revision](const QString&, const ErrorPtr& error) {
                                   MainQueue::async([weakSelf, revision, error] {
                                       const auto self = lockCommands(weakSelf);
                                       if (!self)
                                           return;
                                       // Without its branch the commits would be left behind after all.
                                       if (error)
                                           self->presentError(error);
                                       else
                                           self->performCheckoutActionWithRevision(revision);
                                   });
                               });
}

void VLRefsRepositoryCommands::showCheckoutRevisionDialogueWithRevision(const QString& revision)
{
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLCheckoutRevisionViewController>(repository());
            dialogue->setSelectedRevision(revision);
            return dialogue;
        },
        [](VLRefsRepositoryCommands& self, VLCheckoutRevisionViewController& dialogue) {
            self.checkoutRevisionKeepingCommitsLeftBehind(dialogue.selectedRevision());
        });
}

void VLRefsRepositoryCommands::performCheckoutActionWithRevision(const QString& revision)
{
    auto action = std::make_shared<VLGitCheckoutAction>(repository());
    action->setRevision(revision);
    const auto head = repository()->headBranch();
    const QString previousRevision = head ? head->revision() : QString();
    // An unborn HEAD has nothing to go back to.
    if (!previousRevision.isEmpty() && !(head->isOrphaned() && head->isDetached())) {
        action->setUndoAction(registerUndo([revision, previousRevision](VLRefsRepositoryCommands& commands) {
            commands.undoCheckoutRevision(revision, previousRevision);
        }));
        setUndoActionName(QStringLiteral("Checkout Revision"));
    }
    performUndoableAction(action);
}

void VLRefsRepositoryCommands::undoCheckoutRevision(const QString& revision, const QString& previousRevision)
{
    registerUndo([revision](VLRefsRepositoryCommands& commands) {
        commands.performCheckoutActionWithRevision(revision);
    });
    auto action = std::make_shared<VLGitCheckoutAction>(repository());
    action->setRevision(previousRevision);
    // The user asked for this checkout as much as for the first: its failure is shown.
    performActionWithDidPerform(action);
}
