#include "VLGitFlowRepositoryCommands.h"

#include "VLGitBranch.h"
#include "VLGitFlowCreateBranchAction.h"
#include "VLGitFlowCreateBranchDialogueViewController.h"
#include "VLGitFlowFinishBranchAction.h"
#include "VLGitFlowFinishBranchDialogueViewController.h"

void VLGitFlowRepositoryCommands::startBranch(VLGitFlowBranchKind kind)
{
    if (!repositoryWindow())
        return;
    showSheet(
        [&] { return std::make_unique<VLGitFlowCreateBranchDialogueViewController>(repository(), kind); },
        [kind](VLGitFlowRepositoryCommands& self, VLGitFlowCreateBranchDialogueViewController& dialogue) {
            self.startBranchWithName(kind, dialogue.name(), dialogue.startingPoint());
        });
}

void VLGitFlowRepositoryCommands::startBranchWithName(VLGitFlowBranchKind kind, const QString& name,
                                                      const QString& startingPoint)
{
    // Neither start nor finish has an undo step: an earlier step would act on a state the user has
    // left (an undone Continue Merge would bring back a merge whose branch the finish deleted).
    performActionWithoutUndo(
        std::make_shared<VLGitFlowCreateBranchAction>(repository(), kind, name, startingPoint));
}

void VLGitFlowRepositoryCommands::finishBranch(VLGitFlowBranchKind kind,
                                               const std::shared_ptr<VLGitBranch>& branch)
{
    if (!repositoryWindow())
        return;
    showSheet(
        [&] {
            return std::make_unique<VLGitFlowFinishBranchDialogueViewController>(repository(), kind, branch);
        },
        [kind](VLGitFlowRepositoryCommands& self, VLGitFlowFinishBranchDialogueViewController& dialogue) {
            self.finishBranchWithOptions(kind, dialogue.branch(), dialogue.options(), dialogue.tagMessage(),
                                         dialogue.gpgKeyFingerprint());
        });
}

void VLGitFlowRepositoryCommands::finishBranchWithOptions(VLGitFlowBranchKind kind,
                                                          const std::shared_ptr<VLGitBranch>& branch,
                                                          quint64 options, const QString& tagMessage,
                                                          const QString& gpgKeyFingerprint)
{
    auto action = std::make_shared<VLGitFlowFinishBranchAction>(repository(), kind, branch, options);
    action->setTag(tagMessage, gpgKeyFingerprint);
    performActionWithoutUndo(action);
}
