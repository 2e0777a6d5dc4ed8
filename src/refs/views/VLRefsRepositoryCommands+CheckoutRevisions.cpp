#include "VLRefsRepositoryCommands.h"

#include "VLCheckoutRevisionViewController.h"
#include "VLGitBranch.h"
#include "VLGitCheckoutAction.h"
#include "VLGitRepository.h"

void VLRefsRepositoryCommands::checkoutRevision(const QString& revision)
{
    performCheckoutActionWithRevision(revision);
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
            self.performCheckoutActionWithRevision(dialogue.selectedRevision());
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
