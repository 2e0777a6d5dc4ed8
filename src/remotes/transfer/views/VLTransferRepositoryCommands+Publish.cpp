/*
 * Publishes a branch or a tag to a remote and makes the publish undoable. A sheet collects the
 * choice, and a perform method turns it into an action whose undo step is registered before the
 * action runs. That step deletes the remote ref again through unpublishRefAction, and its redo
 * calls the same perform method, which registers a new undo, so the two can alternate. Git-svn
 * remotes leave this path early and get no undo step.
 */
#include "VLTransferRepositoryCommands.h"

#include "VLGitBranch.h"
#include "VLGitPublishBranchAction.h"
#include "VLGitPublishTagAction.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"
#include "VLGitUnpublishRefAction.h"
#include "VLPublishBranchViewController.h"
#include "VLPublishTagDialogueViewController.h"

void VLTransferRepositoryCommands::publishBranch(const std::shared_ptr<VLGitBranch>& branch,
                                                 const std::shared_ptr<VLGitRemote>& remote)
{
    // The first lambda borrows the arguments by reference, so it is good only while this call
    // runs. The second captures nothing and gets all it needs from `self` and the dialogue,
    // because the arguments may be gone by the time the sheet ends.
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLPublishBranchViewController>(repository());
            dialogue->setSelectedBranch(branch);
            dialogue->setSelectedRemote(remote);
            return dialogue;
        },
        [](VLTransferRepositoryCommands& self, VLPublishBranchViewController& dialogue) {
            // Read back from the dialogue, since branch and remote were only presets; without
            // either of them nothing is published.
            const auto selectedBranch = dialogue.selectedBranch();
            const auto selectedRemote = dialogue.selectedRemote();
            if (selectedBranch && selectedRemote)
                self.publishBranchWithBranchInfo(VLGitBranchInfo::branchInfoWithBranch(*selectedBranch),
                                                 VLGitRemoteInfo::remoteInfoWithRemote(*selectedRemote),
                                                 dialogue.branchName(), dialogue.tracksBranch(), 0);
        });
}

void VLTransferRepositoryCommands::publishBranchWithBranchInfo(const VLGitBranchInfo& branchInfo,
                                                               const VLGitRemoteInfo& remoteInfo,
                                                               const QString& remoteRefName,
                                                               bool tracksBranch, quint64 options)
{
    auto action = std::make_shared<VLGitPublishBranchAction>(repository(), branchInfo, remoteInfo,
                                                             remoteRefName, options, tracksBranch);
    // Has to return before the undo registration below, or a Subversion publish would leave a step
    // on the undo stack.
    if (remoteInfo.isSVNRemote) {
        // No undo: Subversion keeps the branch in its history whatever git-svn is told.
        performActionWithDidPerform(action);
        return;
    }
    // The captures are copies although the parameters are references: the handler runs long after
    // this method has returned.
    action->setUndoAction(registerUndo([=](VLTransferRepositoryCommands& self) {
        // Registered before the unpublish action is made, because that action carries it as its
        // own undo step. It repeats the publish with exactly the same arguments.
        const auto redo = self.registerUndo([=](VLTransferRepositoryCommands& again) {
            again.publishBranchWithBranchInfo(branchInfo, remoteInfo, remoteRefName, tracksBranch, options);
        });
        // For the remote name "topic" this deletes "refs/heads/topic". The hash is the commit that
        // was published, so a branch that someone has moved since is left alone.
        const auto unpublish = self.unpublishRefAction(
            remoteInfo, QStringLiteral("refs/heads/") + remoteRefName, branchInfo.commitHash, redo);
        // branchInfo was built before the publish, so its upstream is the one the branch had
        // before tracking was set up. Without tracking, the publish left the upstream as it was
        // and there is nothing to restore.
        if (tracksBranch)
            unpublish->setUpstreamToRestore(branchInfo.name, branchInfo.upstream);
        self.performUndoableAction(unpublish);
    }));
    setUndoActionName(QStringLiteral("Publish Branch"));
    performUndoableAction(action);
}

void VLTransferRepositoryCommands::publishTag(const std::shared_ptr<VLGitTag>& tag,
                                              const std::shared_ptr<VLGitRemote>& remote)
{
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLPublishTagDialogueViewController>(repository());
            dialogue->setSelectedTag(tag);
            dialogue->setSelectedRemote(remote);
            return dialogue;
        },
        [](VLTransferRepositoryCommands& self, VLPublishTagDialogueViewController& dialogue) {
            // As with a branch, the dialogue's final selection counts and a missing tag or remote
            // ends the command.
            const auto selectedTag = dialogue.selectedTag();
            const auto selectedRemote = dialogue.selectedRemote();
            if (selectedTag && selectedRemote)
                self.performPublishTagWithTagInfo(VLGitTagInfo::tagInfoWithTag(*selectedTag),
                                                  VLGitRemoteInfo::remoteInfoWithRemote(*selectedRemote));
        });
}

// Follows the same steps as publishBranchWithBranchInfo, but a tag has no upstream, so its undo
// only has the remote ref to delete.
void VLTransferRepositoryCommands::performPublishTagWithTagInfo(const VLGitTagInfo& tagInfo,
                                                                const VLGitRemoteInfo& remoteInfo)
{
    auto action = std::make_shared<VLGitPublishTagAction>(repository(), tagInfo, remoteInfo);
    if (remoteInfo.isSVNRemote) {
        performActionWithDidPerform(action);
        return;
    }
    // Copies both infos, as the handler outlives the references passed in.
    action->setUndoAction(registerUndo([=](VLTransferRepositoryCommands& self) {
        const auto redo = self.registerUndo([=](VLTransferRepositoryCommands& again) {
            again.performPublishTagWithTagInfo(tagInfo, remoteInfo);
        });
        // The remote's tag ref holds the tag object of an annotated tag.
        self.performUndoableAction(self.unpublishRefAction(
            remoteInfo, tagInfo.fullRefName(),
            tagInfo.objectHash.isEmpty() ? tagInfo.commitHash : tagInfo.objectHash, redo));
    }));
    setUndoActionName(QStringLiteral("Publish Tag"));
    performUndoableAction(action);
}

// Only builds the action and leaves performing it to the caller, which lets the branch undo add
// the upstream to restore first.
std::shared_ptr<VLGitUnpublishRefAction> VLTransferRepositoryCommands::unpublishRefAction(
    const VLGitRemoteInfo& remoteInfo, const QString& remoteRefName, const QString& publishedObjectHash,
    const std::shared_ptr<VLUndoAction>& redo)
{
    // Shown when it fails: the remote may have moved on, or be out of reach, and the user must know
    // it is still there; the step stays on Undo for another try.
    auto action = std::make_shared<VLGitUnpublishRefAction>(repository(), remoteInfo, remoteRefName,
                                                            publishedObjectHash);
    // Ties the redo step to this action, so that the two stand or fall together.
    action->setUndoAction(redo);
    return action;
}
