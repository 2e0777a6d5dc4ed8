#include "VLRefsRepositoryCommands.h"

#include "VLCreateNewBranchViewController.h"
#include "VLGitCreateBranchAction.h"
#include "VLGitRevertCreateBranchAction.h"

void VLRefsRepositoryCommands::createNewBranch(const QString& startingRevision)
{
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLCreateNewBranchViewController>(repository());
            if (!startingRevision.isEmpty())
                dialogue->setStartingRevision(startingRevision);
            return dialogue;
        },
        [](VLRefsRepositoryCommands& self, VLCreateNewBranchViewController& dialogue) {
            self.createBranchWithName(dialogue.refName(), dialogue.startingRevision(),
                                      dialogue.createBranchOptions(), dialogue.checksOutBranch());
        });
}

void VLRefsRepositoryCommands::createBranchWithName(const QString& name, const QString& startingRevision,
                                                    unsigned options, bool checksOutBranch)
{
    auto action = std::make_shared<VLGitCreateBranchAction>(repository(), name, startingRevision, options);
    // The branch goes again only while it is still at the commit it was created at.
    const auto created = std::make_shared<QString>();
    action->setUndoAction(
        registerUndo([created, name, startingRevision, options](VLRefsRepositoryCommands& c) {
            c.registerUndo([name, startingRevision, options](VLRefsRepositoryCommands& redo) {
                redo.createBranchWithName(name, startingRevision, options);
            });
            c.performActionWithDidPerform(
                std::make_shared<VLGitRevertCreateBranchAction>(c.repository(), name, *created));
        }));
    setUndoActionName(QStringLiteral("Create Branch"));
    performUndoableAction(action, [controller = weakController(), action, created, name, checksOutBranch] {
        *created = action->createdCommitHash();
        if (const auto commands = checksOutBranch ? lockCommands(controller) : nullptr)
            commands->checkoutRevision(name);
    });
}
