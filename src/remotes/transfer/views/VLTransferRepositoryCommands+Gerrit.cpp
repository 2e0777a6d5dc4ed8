/*
 * Sends a branch or revision to Gerrit for review, either through a sheet or at once. The sheet
 * path pushes the refspec the dialogue built, while the quick path builds its own once a validator
 * has agreed. Both end in performPushRemote with the push options stored in the user defaults.
 */
#include "VLTransferRepositoryCommands.h"

#include "VLGitBranch.h"
#include "VLGitPushToGerritRemoteActionValidator.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLPushToGerritDialogueViewController.h"

void VLTransferRepositoryCommands::pushBranchToGerrit(const std::shared_ptr<VLGitBranch>& branch)
{
    std::shared_ptr<VLGitRemote> remote;
    // A branch that names no tracked remote leaves `remote` null, and the sheet is then handed
    // none.
    if (branch && !branch->trackedRemoteName().isEmpty())
        remote = repository()->remoteForName(branch->trackedRemoteName());
    showPushRevisionToGerritDialogue(branch ? branch->revision() : QString(), remote);
}

void VLTransferRepositoryCommands::showPushRevisionToGerritDialogue(
    const QString& revision, const std::shared_ptr<VLGitRemote>& remote)
{
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLPushToGerritDialogueViewController>(repository());
            dialogue->setRevision(revision);
            dialogue->setRemote(remote);
            // The revision doubles as the initial ref name, so for a branch both start from
            // branch->revision().
            dialogue->setRefName(revision);
            return dialogue;
        },
        [](VLTransferRepositoryCommands& self, VLPushToGerritDialogueViewController& dialogue) {
            // An empty refspec has to stop here, because performPushRemote takes one as a push
            // without a refspec, the way pushAllTagsToRemote uses it.
            if (const auto chosen = dialogue.remote(); chosen && !dialogue.pushRefSpec().isEmpty())
                self.performPushRemote(VLGitRemoteInfo::remoteInfoWithRemote(*chosen), dialogue.pushRefSpec(),
                                       userDefaultPushOptions());
        });
}

void VLTransferRepositoryCommands::quickPushBranchToGerrit(const std::shared_ptr<VLGitBranch>& branch)
{
    if (!branch)
        return;
    const auto remote = repository()->remoteForName(branch->trackedRemoteName());
    VLGitPushToGerritRemoteActionValidator validator(repository());
    validator.setRevision(branch->refName());
    validator.setRemote(remote);
    validator.setRefName(branch->refName());
    // A refusal ends the command without a push or a message. When it passes, a branch "topic"
    // goes out as "refs/heads/topic:refs/for/topic".
    if (!validator.validate(nullptr))
        return;
    // The full name as source: a tag may share the branch's name.
    performPushRemote(VLGitRemoteInfo::remoteInfoWithRemote(*remote),
                      QStringLiteral("%1:refs/for/%2").arg(branch->fullRefName(), branch->refName()),
                      userDefaultPushOptions());
}
