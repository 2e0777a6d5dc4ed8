/*
 * Maps a GitLab merge request onto the shared pull request form. The people are wrapped once on
 * construction, but a branch adapter is made anew on each call, so two calls give equal values in
 * different objects.
 */
#include "VLGitLabAPIPullRequestAdapter.h"

#include "GitLabAPIPullRequestBranchAdapter.h"
#include "VLGitLabAPIUserAdapter.h"

VLGitLabAPIPullRequestAdapter::VLGitLabAPIPullRequestAdapter(GitLabAPIMergeRequest mergeRequest)
    : m_mergeRequest(std::move(mergeRequest))
{
    if (m_mergeRequest.author)
        m_author = std::make_shared<VLGitLabAPIUserAdapter>(*m_mergeRequest.author);
    if (m_mergeRequest.assignee)
        m_assignee = std::make_shared<VLGitLabAPIUserAdapter>(*m_mergeRequest.assignee);
}

VLServicePullRequestState VLGitLabAPIPullRequestAdapter::servicePullRequestState() const
{
    const QString& state = m_mergeRequest.state;
    if (state == QLatin1String("opened"))
        return VLServicePullRequestState::Open;
    if (state == QLatin1String("closed"))
        return VLServicePullRequestState::Closed;
    if (state == QLatin1String("merged"))
        return VLServicePullRequestState::Merged;
    // Reached by a state that is none of the three above, such as "locked".
    return VLServicePullRequestState::Other;
}

std::shared_ptr<const VLServicePullRequestBranchAdapter>
VLGitLabAPIPullRequestAdapter::servicePullRequestBranch() const
{
    // The merge request's commit is the head's, so it goes with the source branch.
    return std::make_shared<GitLabAPIPullRequestBranchAdapter>(
        m_mergeRequest.sourceBranch, m_mergeRequest.commitHash, m_mergeRequest.isSourceProjectGone);
}

std::shared_ptr<const VLServicePullRequestBranchAdapter>
VLGitLabAPIPullRequestAdapter::servicePullRequestBaseBranch() const
{
    // No commit is known for the target, so its hash is empty, and its project counts as present
    // by the default argument.
    return std::make_shared<GitLabAPIPullRequestBranchAdapter>(m_mergeRequest.targetBranch, QString());
}
