#include "VLTransferRepositoryCommands.h"

#include "VLGitBranch.h"
#include "VLGitPushAction.h"
#include "VLGitPushOperation.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLPushDialogueViewController.h"

#include "UserDefaults.h"

void VLTransferRepositoryCommands::push()
{
    showSheet(
        [&] { return std::make_unique<VLPushDialogueViewController>(repository()); },
        [](VLTransferRepositoryCommands& self, VLPushDialogueViewController& dialogue) {
            const auto target = dialogue.selectedPushTarget();
            const auto head = self.repository()->headBranch();
            if (target.remote && head && !head->isDetached())
                self.performPushRemote(
                    VLGitRemoteInfo::remoteInfoWithRemote(*target.remote),
                    QStringLiteral("%1:refs/heads/%2").arg(head->fullRefName(), target.remoteBranchName),
                    dialogue.pushOptions());
        });
}

void VLTransferRepositoryCommands::quickPush()
{
    const auto head = repository()->headBranch();
    const auto tracked = head && !head->isDetached() ? head->trackedRef() : nullptr;
    if (!tracked || tracked->type() != VLGitRefType::RemoteBranch)
        return;
    const auto remoteBranch = std::static_pointer_cast<VLGitRemoteBranch>(tracked);
    if (!remoteBranch->remote())
        return;
    performPushRemote(
        VLGitRemoteInfo::remoteInfoWithRemote(*remoteBranch->remote()),
        QStringLiteral("%1:refs/heads/%2").arg(head->fullRefName(), remoteBranch->localRefName()),
        userDefaultPushOptions());
}

quint64 VLTransferRepositoryCommands::userDefaultPushOptions()
{
    // Pending(sync): the submodule check and its mode, once the push dialogue offers them.
    return UserDefaults::standardUserDefaults().boolForKey(
               QString::fromLatin1(VLUserDefaultsDialogueOptionPushPushAllTags))
               ? VLGitPushOptionTags
               : 0;
}

void VLTransferRepositoryCommands::performPushRemote(const std::optional<VLGitRemoteInfo>& remoteInfo,
                                                     const QString& refSpec, quint64 options,
                                                     const QString& leaseValueCommitHash)
{
    auto action =
        std::make_shared<VLGitPushAction>(repository(), remoteInfo, refSpec, options, leaseValueCommitHash);
    const auto weakSelf = weakController();
    performAction(action, [weakSelf](const ErrorPtr& error) {
        if (const auto self = lockCommands(weakSelf); self && error)
            self->presentError(error);
    });
}
