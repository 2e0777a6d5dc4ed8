#pragma once

#include "VLGitRemoteOperation.h"
#include "ZODivLFSCommand.h"

// A Git LFS fetch, pull or push with one remote, logged as a remote run of its own kind and
// cancelled like any other. It waits for the writes of the repository's default groups and runs
// beside reads; the push goes through the remote's push connection, fetch and pull through its
// fetch connection.
class VLGitLFSTransferOperation : public VLGitRemoteOperation {
public:
    using Kind = ZODivLFSCommand::Kind;

    VLGitLFSTransferOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                              const std::shared_ptr<VLGitRepository>& repository, VLGitRemoteInfo remoteInfo,
                              Kind kind);

    Kind kind() const { return m_kind; }
    VLGitRemoteOperationType remoteOperationType() const override;
    QVariantMap parameters() const override;

protected:
    void execute() override;

private:
    const Kind m_kind;
};
