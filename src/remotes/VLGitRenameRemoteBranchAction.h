#pragma once

#include "VLGitRemoteAction.h"
#include "VLGitRemoteBranchInfo.h"

// Renames one branch on its remote, in one push that changes nothing when it fails; branches and
// remotes are reloaded afterwards.
class VLGitRenameRemoteBranchAction : public VLGitRemoteAction {
public:
    // The new name without the remote's name ("topic" for "origin/topic").
    VLGitRenameRemoteBranchAction(const std::shared_ptr<VLGitRepository>& repository,
                                  VLGitRemoteBranchInfo remoteBranchInfo, QString theNewRefName);

protected:
    void main() override;
    void actionDidFinish() override;

private:
    const VLGitRemoteBranchInfo m_remoteBranchInfo;
    const QString m_theNewRefName;
};
