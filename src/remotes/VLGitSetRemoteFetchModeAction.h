#pragma once

#include "VLGitRemoteAction.h"
#include "VLGitRemoteInfo.h"

// Whether "Fetch All" and automatic fetches leave a remote out.
class VLGitSetRemoteFetchModeAction : public VLGitRemoteAction {
public:
    VLGitSetRemoteFetchModeAction(const std::shared_ptr<VLGitRepository>& repository,
                                  VLGitRemoteInfo remoteInfo, bool skipsFetchAll);

protected:
    void main() override;

private:
    const VLGitRemoteInfo m_remoteInfo;
    const bool m_skipsFetchAll;
};
