#pragma once

#include "VLGitAction.h"
#include "VLGitBranchInfo.h"
#include "VLGitRemoteInfo.h"

// Pushes a local branch to a new branch of a remote and, when it tracks, makes the new remote
// branch the local branch's upstream.
class VLGitPublishBranchAction : public VLGitAction {
public:
    VLGitPublishBranchAction(const std::shared_ptr<VLGitRepository>& repository, VLGitBranchInfo branchInfo,
                             VLGitRemoteInfo remoteInfo, QString remoteRefName, quint64 pushOptions,
                             bool tracksBranch);

    const VLGitBranchInfo& branchInfo() const { return m_branchInfo; }
    const VLGitRemoteInfo& remoteInfo() const { return m_remoteInfo; }
    // The new branch's short name on the remote.
    const QString& remoteRefName() const { return m_remoteRefName; }
    quint64 pushOptions() const { return m_pushOptions; }
    bool tracksBranch() const { return m_tracksBranch; }

protected:
    void main() override;

private:
    void actionDidPublishBranch();

    const VLGitBranchInfo m_branchInfo;
    const VLGitRemoteInfo m_remoteInfo;
    const QString m_remoteRefName;
    const quint64 m_pushOptions;
    const bool m_tracksBranch;
};
