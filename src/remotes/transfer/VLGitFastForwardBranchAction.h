#pragma once

#include "VLGitAction.h"
#include "VLGitBranchInfo.h"
#include "VLGitRemoteBranchInfo.h"

// Moves a local branch that is not checked out up to its tracked remote branch by fetching the
// remote's branch straight into it. The refspec has no "+", so git takes only a fast-forward and
// refuses anything else, leaving the branch where it was.
class VLGitFastForwardBranchAction : public VLGitAction {
public:
    VLGitFastForwardBranchAction(const std::shared_ptr<VLGitRepository>& repository,
                                 VLGitBranchInfo branchInfo, VLGitRemoteBranchInfo remoteBranchInfo);

    // "refs/heads/<name on the remote>:refs/heads/<branch>": full names, so a tag of either name is
    // never taken instead.
    QString refSpec() const;

protected:
    void main() override;
    void actionDidFinish() override;

private:
    const VLGitBranchInfo m_branchInfo;
    const VLGitRemoteBranchInfo m_remoteBranchInfo;
};
