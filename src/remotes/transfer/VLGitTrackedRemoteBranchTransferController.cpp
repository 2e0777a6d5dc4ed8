/*
 * Resolves the names of a tracked remote branch to the repository's current records, then hands
 * the work to the remote manager (deletion) or the transfer manager (publishing). A refusal goes
 * to the completion before the call returns; otherwise the completion is moved on to the manager.
 * No state is kept between calls.
 */
#include "VLGitTrackedRemoteBranchTransferController.h"

#include "VLGitDeleteRemoteBranchActionValidator.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteBranchInfo.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemoteManager.h"
#include "VLGitRemoteTransferManager.h"
#include "VLGitRepository.h"
#include "VLValidator.h"

#include <QCoreApplication>

void VLGitTrackedRemoteBranchTransferController::install()
{
    VLGitTrackedRemoteBranchTransfers::install(&deleteRemoteBranch, &publishBranch);
}

void VLGitTrackedRemoteBranchTransferController::deleteRemoteBranch(
    const std::shared_ptr<VLGitRepository>& repository, const RemoteBranch& tracked, Completion completion)
{
    const auto remote = repository->remoteForName(tracked.remoteName);
    const auto remoteBranch = remote ? remote->remoteBranchForFullRefName(tracked.fullRefName) : nullptr;
    const auto info =
        remoteBranch ? VLGitRemoteBranchInfo::remoteBranchInfoWithRemoteBranch(*remoteBranch) : std::nullopt;
    // A missing remote, a missing branch and a record that yields no info all arrive here as an
    // empty info and share one message. It shows the name without its prefix:
    // “refs/remotes/origin/topic” becomes “origin/topic”.
    if (!info) {
        completion(VLValidator::makeValidationErrorWithMessage(
            QCoreApplication::translate("VLGitTrackedRemoteBranchTransferController",
                                        "The remote branch “%1” is no longer known.")
                .arg(tracked.fullRefName.mid(QStringLiteral("refs/remotes/").size()))));
        return;
    }
    VLGitDeleteRemoteBranchActionValidator validator(repository);
    validator.remoteBranch = remoteBranch;
    if (ErrorPtr refused; !validator.validateBefore(&refused)) {
        completion(refused); // a git-svn remote's branch, say
        return;
    }
    VLGitRemoteManager::managerWithRepository(repository)->deleteRemoteBranch(*info, std::move(completion));
}

void VLGitTrackedRemoteBranchTransferController::publishBranch(
    const std::shared_ptr<VLGitRepository>& repository, const QString& branchName,
    const RemoteBranch& tracked, Completion completion)
{
    // Only the remote is looked up, not the branch: that one was deleted, and is what this call
    // brings back.
    const auto remote = repository->remoteForName(tracked.remoteName);
    if (!remote) {
        completion(VLValidator::makeValidationErrorWithMessage(
            QCoreApplication::translate("VLGitTrackedRemoteBranchTransferController",
                                        "The remote “%1” is no longer there.")
                .arg(tracked.remoteName)));
        return;
    }
    // The remote branch goes back to the commit it was deleted at, which the branch may be ahead of
    // or behind.
    const QString source =
        tracked.commitHash.isEmpty() ? QStringLiteral("refs/heads/") + branchName : tracked.commitHash;
    // The destination is a full ref name because a bare commit hash as the source does not tell
    // git whether a branch or a tag is meant. The name comes from the remote branch, so a local
    // “work” that tracked “topic” is published as “refs/heads/topic”.
    VLGitRemoteTransferManager::managerWithRepository(repository)
        ->publishRef(VLGitRemoteInfo::remoteInfoWithRemote(*remote), source,
                     QStringLiteral("refs/heads/") + tracked.localRefName, 0, std::move(completion));
}
