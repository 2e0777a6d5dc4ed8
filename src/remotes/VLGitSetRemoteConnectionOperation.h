#pragma once

#include "VLGitRemoteInfo.h"
#include "VLGitRepositoryOperation.h"

// Writes one side of a remote's connection into its configuration section (URL, private key,
// proxy, TLS skip), or with no connection removes that side's keys (the fetch URL always stays).
// The first failed write ends it; removals never fail it.
class VLGitSetRemoteConnectionOperation : public VLGitRepositoryOperation {
public:
    VLGitSetRemoteConnectionOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      VLGitRemoteInfo remoteInfo, VLGitRemoteConnectionPtr remoteConnection,
                                      VLGitRemoteConnectionType side);

protected:
    void execute() override;

private:
    const VLGitRemoteInfo m_remoteInfo;
    const VLGitRemoteConnectionPtr m_remoteConnection;
    const VLGitRemoteConnectionType m_side;
};
