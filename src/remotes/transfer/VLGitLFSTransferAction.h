#pragma once

#include "VLGitAction.h"
#include "VLGitLFSTransferOperation.h"
#include "VLGitRemoteInfo.h"

// Fetches, pulls or pushes the Git LFS objects of one remote. Nothing reloads afterwards; a merge
// conflict of a pull or push ends it without an error, as the conflict shows in the working copy.
class VLGitLFSTransferAction : public VLGitAction {
public:
    VLGitLFSTransferAction(const std::shared_ptr<VLGitRepository>& repository, VLGitRemoteInfo remoteInfo,
                           VLGitLFSTransferOperation::Kind kind);

    const VLGitRemoteInfo& remoteInfo() const { return m_remoteInfo; }
    VLGitLFSTransferOperation::Kind kind() const { return m_kind; }

protected:
    void main() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    const VLGitRemoteInfo m_remoteInfo;
    const VLGitLFSTransferOperation::Kind m_kind;
};
