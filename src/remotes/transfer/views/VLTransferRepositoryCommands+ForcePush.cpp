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
            // The lease is the destination commit the sheet counted and warned about: what the
            // user reviewed may be overwritten, anything pushed since that fetch is refused. The
            // branch's older lease would refuse for good once a fetch has shown the newer commits.
            self.performPushRemote(
                VLGitRemoteInfo::remoteInfoWithRemote(*destination->remote()),
                QStringLiteral("%1:refs/heads/%2").arg(branch->fullRefName(), destination->localRefName()),
                VLGitPushOptionForceWithLease, destination->commitHash());
        });
}
