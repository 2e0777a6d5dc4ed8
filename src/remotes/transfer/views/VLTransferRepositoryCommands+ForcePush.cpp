#include "VLTransferRepositoryCommands.h"

#include "VLForcePushDialogueViewController.h"
#include "VLGitBranch.h"
#include "VLGitPushOperation.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"

void VLTransferRepositoryCommands::forcePushWithLeaseForRevision(const QString& revision)
{
    showSheet(
        [&] { return std::make_unique<VLForcePushDialogueViewController>(repository(), revision); },
        [](VLTransferRepositoryCommands& self, VLForcePushDialogueViewController& dialogue) {
            const auto branch = dialogue.selectedBranch();
            const auto destination = dialogue.selectedDestination();
            if (!branch || !destination || !destination->remote())
                return;
            // Always with the expected commit, so that what another clone pushed since is
            // never overwritten, however often the remote branch was fetched meanwhile.
            self.performPushRemote(
                VLGitRemoteInfo::remoteInfoWithRemote(*destination->remote()),
                QStringLiteral("%1:refs/heads/%2").arg(branch->fullRefName(), destination->localRefName()),
                VLGitPushOptionForceWithLease, dialogue.leaseValueCommitHash());
        });
}
