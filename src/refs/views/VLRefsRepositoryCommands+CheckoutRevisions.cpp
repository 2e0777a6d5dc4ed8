#include "VLRefsRepositoryCommands.h"

#include "Assert.h"
#include "VLCheckoutRevisionViewController.h"
#include "VLCommitsLeftBehindAlert.h"
#include "VLGitBranch.h"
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
    const auto target = repository()->branchForRefName(revision);
    const auto weakSelf = weakController();
    VLCommitsLeftBehindAlert::askBeforeLeaving(
        repositoryWindow(), repository(), revision,
        {QCoreApplication::translate("VLGitRepositoryController", "Checking out \u201c%1\u201d")
             .arg(target ? target->refName() : revision),
         QCoreApplication::translate("VLGitRepositoryController", "Check Out")},
        [weakSelf, revision](const QString&) {
            if (const auto self = lockCommands(weakSelf))
                self->performCheckoutActionWithRevision(revision);
        },
        [weakSelf](const ErrorPtr& error) {
            if (const auto self = lockCommands(weakSelf))
                self->presentError(error);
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
