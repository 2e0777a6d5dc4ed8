#pragma once

#include "VLGitAction.h"
#include "VLGitRemoteInfo.h"

// Takes a published branch or tag off a remote, the undo of publishing it: only while the remote
// ref still holds what was published, so that a commit pushed since is never lost.
class VLGitUnpublishRefAction : public VLGitAction {
public:
    VLGitUnpublishRefAction(const std::shared_ptr<VLGitRepository>& repository, VLGitRemoteInfo remoteInfo,
                            QString remoteRefName, QString publishedObjectHash);

    const VLGitRemoteInfo& remoteInfo() const { return m_remoteInfo; }
    // A full ref name on the remote.
    const QString& remoteRefName() const { return m_remoteRefName; }
    // The undo of a publish that made the new branch a local branch's upstream: once the remote
    // ref is gone, that branch gets back the upstream it had before (an empty name: none), unless
    // it was given another since.
    void setUpstreamToRestore(QString branchName, QString upstreamRefName);

protected:
    void main() override;

private:
    bool tracksThePublishedBranch() const;
    void restoreUpstream();

    const VLGitRemoteInfo m_remoteInfo;
    const QString m_remoteRefName;
    const QString m_publishedObjectHash;
    QString m_branchName;
    QString m_upstreamRefName;
    bool m_restoresUpstream = false;
};
