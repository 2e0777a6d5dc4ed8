/*
 * Copies a branch's strings into a value that no longer refers to the record.
 */
#include "VLGitBranchInfo.h"

#include "VLGitBranch.h"

VLGitBranchInfo VLGitBranchInfo::branchInfoWithBranch(const VLGitBranch& branch)
{
    VLGitBranchInfo info;
    info.name = branch.refName();
    info.fullRefName = branch.fullRefName();
    info.commitHash = branch.commitHash();
    // The upstream stays empty for a branch bound to SVN, as VLGitBranch::trackedRef() would give
    // the SVN branch there.
    if (!branch.isTrackingSVN())
        if (const auto tracked = branch.VLGitRef::trackedRef())
            info.upstream = tracked->fullRefName();
    info.leaseRefName = branch.leaseRefName();
    info.leaseCommitHash = branch.leaseCommitHash();
    return info;
}
