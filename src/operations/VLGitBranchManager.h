#pragma once

#include "VLGitManager.h"

// The branch commands of one repository, run on its queue.
class VLGitBranchManager : public VLGitManager {
public:
    explicit VLGitBranchManager(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitBranchManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    // Refreshes the branch records; posts the branches-did-update notification with what changed
    // (without a changeset after a failure), then calls the handler on the worker thread.
    void reloadWithCompletionHandler(CompletionHandler completionHandler);
};
