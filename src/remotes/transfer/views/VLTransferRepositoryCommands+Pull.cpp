#include "VLTransferRepositoryCommands.h"

#include "VLGitBranch.h"
#include "VLGitPullAction.h"
#include "VLGitPullOperation.h"
#include "VLGitPullSource.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLPullFromRemoteViewController.h"

#include "UserDefaults.h"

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
    if (!head || head->isDetached())
        return;
    if (const auto source = VLGitPullSource::defaultPullSourceForHeadBranchOfRepository(*repository()))
        pullRef(source->ref(), userDefaultPullOptions());
}

void VLTransferRepositoryCommands::pullRef(const std::shared_ptr<VLGitRef>& ref, quint64 options)
{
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

void VLTransferRepositoryCommands::performPullFromRemote(const std::optional<VLGitRemoteInfo>& remoteInfo,
                                                         const QString& refSpec, quint64 options)
{
    auto action = std::make_shared<VLGitPullAction>(repository(), remoteInfo, refSpec, options);
    const auto weakSelf = weakController();
    performAction(action, [weakSelf](const ErrorPtr& error) {
        if (const auto self = lockCommands(weakSelf); self && error)
            self->presentError(error);
    });
}
