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

    enum CreateBranchOptions : unsigned { CreateBranchOptionTrack = 1 };
    using CreateBranchCompletionHandler =
        std::function<void(const QString& createdCommitHash, const ErrorPtr& error)>;
    // The start revision is a full ref name or a commit hash; tracking sets the start branch as
    // upstream. Posts the repository-did-change notification.
    void createBranchWithName(const QString& name, const QString& startRevision, unsigned options,
                              CreateBranchCompletionHandler completionHandler);
    // Deletes the branch only while it still points at the commit.
    void deleteBranchWithName(const QString& name, const QString& atCommitHash, CompletionHandler completionHandler);
};
