#pragma once

#include "VLGitRemoteAction.h"
#include "VLGitRemoteInfo.h"

// Stores a side of a remote's connection (Edit Fetch URL, Edit Push URL and their undo); no
// connection removes the push side. A failed store ends it with its error.
class VLGitSetRemoteConnectionAction : public VLGitRemoteAction {
public:
    VLGitSetRemoteConnectionAction(const std::shared_ptr<VLGitRepository>& repository,
                                   VLGitRemoteInfo remoteInfo, VLGitRemoteConnectionPtr remoteConnection,
                                   VLGitRemoteConnectionType side);

protected:
    void main() override;

private:
    const VLGitRemoteInfo m_remoteInfo;
    const VLGitRemoteConnectionPtr m_remoteConnection;
    const VLGitRemoteConnectionType m_side;
};
