#pragma once

#include "VLGitAction.h"
#include "VLGitRemoteInfo.h"
#include "VLGitTagInfo.h"

// Pushes a local tag to a remote under its own full name.
class VLGitPublishTagAction : public VLGitAction {
public:
    VLGitPublishTagAction(const std::shared_ptr<VLGitRepository>& repository, VLGitTagInfo tagInfo,
                          VLGitRemoteInfo remoteInfo);

    const VLGitTagInfo& tagInfo() const { return m_tagInfo; }
    const VLGitRemoteInfo& remoteInfo() const { return m_remoteInfo; }

protected:
    void main() override;

private:
    const VLGitTagInfo m_tagInfo;
    const VLGitRemoteInfo m_remoteInfo;
};
