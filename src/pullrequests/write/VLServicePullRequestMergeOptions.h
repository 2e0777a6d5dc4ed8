#pragma once

#include <QString>

enum class VLServicePullRequestMergeType : qint64 { None = 0, Merge = 1, Squash = 2, Rebase = 3 };

// How to merge: the method the service is asked for (none: the repository's default), and whether
// the head branch is deleted on the remote once the service merged.
struct VLServicePullRequestMergeOptions {
    VLServicePullRequestMergeType mergeType = VLServicePullRequestMergeType::None;
    bool deletesBranchAfterMerge = false;
};

// The merge method as the GitHub API names it ("merge", "squash", "rebase"); empty for none.
QString
VLServicePullRequestMergeOptionsToGitHubAPIMergeMethod(const VLServicePullRequestMergeOptions* options);
// As the Bitbucket API names it ("merge_commit", "squash"); Bitbucket does not rebase, so empty.
QString
VLServicePullRequestMergeOptionsToBitbucketAPIMergeStrategy(const VLServicePullRequestMergeOptions* options);
