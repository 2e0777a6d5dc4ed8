/*
 * Translates the chosen merge type into the word each API expects, with an empty string when there
 * is no word to send.
 */
#include "VLServicePullRequestMergeOptions.h"

QString
VLServicePullRequestMergeOptionsToGitHubAPIMergeMethod(const VLServicePullRequestMergeOptions* options)
{
    // A null pointer counts as None, so callers may pass unset options; both end in the default
    // branch.
    switch (options ? options->mergeType : VLServicePullRequestMergeType::None) {
    case VLServicePullRequestMergeType::Merge:
        return QStringLiteral("merge");
    case VLServicePullRequestMergeType::Squash:
        return QStringLiteral("squash");
    case VLServicePullRequestMergeType::Rebase:
        return QStringLiteral("rebase");
    default:
        return {};
    }
}

QString
VLServicePullRequestMergeOptionsToBitbucketAPIMergeStrategy(const VLServicePullRequestMergeOptions* options)
{
    switch (options ? options->mergeType : VLServicePullRequestMergeType::None) {
    case VLServicePullRequestMergeType::Merge:
        return QStringLiteral("merge_commit");
    case VLServicePullRequestMergeType::Squash:
        return QStringLiteral("squash");
    // Takes Rebase as well as None: Rebase gives "rebase" in the function above but an empty
    // string here.
    default:
        return {};
    }
}
