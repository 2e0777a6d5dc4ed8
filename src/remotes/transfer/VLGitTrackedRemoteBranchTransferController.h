#pragma once

#include "VLGitTrackedRemoteBranchTransfers.h"

// The remote side of deleting a branch together with the remote branch it tracks: the deletion on
// the remote, and its undo, which publishes the branch there again (never forced). Each refuses
// with a message when the remote or its branch is no longer known.
class VLGitTrackedRemoteBranchTransferController {
public:
    using RemoteBranch = VLGitTrackedRemoteBranchTransfers::RemoteBranch;
    using Completion = VLGitTrackedRemoteBranchTransfers::Completion;

    // Hands both to the refs area's branch deletion.
    static void install();

    static void deleteRemoteBranch(const std::shared_ptr<VLGitRepository>& repository,
                                   const RemoteBranch& tracked, Completion completion);
    static void publishBranch(const std::shared_ptr<VLGitRepository>& repository, const QString& branchName,
                              const RemoteBranch& tracked, Completion completion);
};
