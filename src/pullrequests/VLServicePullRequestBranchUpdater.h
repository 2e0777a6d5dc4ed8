#pragma once

#include <memory>

class VLServicePullRequestBranch;
class VLServicePullRequestBranchAdapter;
class VLServicePullRequestLookup;
class VLServiceRepositoryAdapter;

// Copies a fetched branch onto its record; writes only what differs and never saves.
class VLServicePullRequestBranchUpdater {
public:
    // The repository fetched on its own stands in where the branch names none (GitLab).
    static void updatePullRequestBranch(VLServicePullRequestBranch& pullRequestBranch,
                                        const VLServicePullRequestBranchAdapter& fetchedPullRequestBranch,
                                        const VLServiceRepositoryAdapter* fetchedPullRequestBranchRepository,
                                        VLServicePullRequestLookup& lookup);
    static std::shared_ptr<VLServicePullRequestBranch>
    createServicePullRequestBranch(const VLServicePullRequestBranchAdapter& adapter,
                                   const VLServiceRepositoryAdapter* serviceRepositoryAdapter,
                                   VLServicePullRequestLookup& lookup);
};
