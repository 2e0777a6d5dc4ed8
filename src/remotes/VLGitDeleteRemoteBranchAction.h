#pragma once

#include "VLGitRemoteAction.h"
#include "VLGitRemoteBranchInfo.h"

// Deletes one branch on its remote; branches and remotes are reloaded afterwards.
class VLGitDeleteRemoteBranchAction : public VLGitRemoteAction {
public:
    VLGitDeleteRemoteBranchAction(const std::shared_ptr<VLGitRepository>& repository,
                                  VLGitRemoteBranchInfo remoteBranchInfo);

    const VLGitRemoteBranchInfo& remoteBranchInfo() const { return m_remoteBranchInfo; }

protected:
    void main() override;
    void actionDidFinish() override;

private:
    const VLGitRemoteBranchInfo m_remoteBranchInfo;
};
