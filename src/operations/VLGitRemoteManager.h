#pragma once

#include "VLGitManager.h"

// The remote commands of one repository, run on its queue.
class VLGitRemoteManager : public VLGitManager {
public:
    explicit VLGitRemoteManager(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitRemoteManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    // Refreshes the remote and remote-branch records; posts the remotes-did-update notification
    // with what changed (without a changeset after a failure), then calls the handler on the
    // worker thread.
    void reloadWithCompletionHandler(CompletionHandler completionHandler);
};
