#pragma once

#include "VLGitManager.h"

// The tag commands of one repository, run on its queue.
class VLGitTagManager : public VLGitManager {
public:
    explicit VLGitTagManager(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitTagManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    // Refreshes the tag records; posts the tags-did-update notification with what changed
    // (without a changeset after a failure), then calls the handler on the worker thread.
    void reloadWithCompletionHandler(CompletionHandler completionHandler);
};
