#pragma once

#include "VLGitRemoteOperation.h"

// The first fetch of a remote just added or restored, through its fetch connection.
// Pending(sync): the fetch operation of the fetch, pull and push commands (options, results,
// activity) takes its place once it exists.
class VLGitFetchAddedRemoteOperation : public VLGitRemoteOperation {
public:
    VLGitFetchAddedRemoteOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                   const std::shared_ptr<VLGitRepository>& repository,
                                   VLGitRemoteInfo remoteInfo);

    VLGitRemoteOperationType remoteOperationType() const override;

protected:
    void execute() override;
};
