/*
 * Turns a GitHub pull request into the shared form: the people and both branches are wrapped once
 * on construction, while the state and the fork check are derived from the stored answer on each
 * call.
 */
#include "VLGitHubAPIPullRequestAdapter.h"

#include "VLGitHubAPIAccountAdapter.h"
#include "VLGitHubAPIPullRequestBranchAdapter.h"

VLGitHubAPIPullRequestAdapter::VLGitHubAPIPullRequestAdapter(GitHubAPIPullRequest pullRequest)
    : m_pullRequest(std::move(pullRequest))
    , m_head(std::make_shared<VLGitHubAPIPullRequestBranchAdapter>(m_pullRequest.head))
    , m_base(std::make_shared<VLGitHubAPIPullRequestBranchAdapter>(m_pullRequest.base))
{
    // An absent user or assignee leaves its pointer null.
    if (m_pullRequest.user)
        m_user = std::make_shared<VLGitHubAPIAccountAdapter>(*m_pullRequest.user);
    if (m_pullRequest.assignee)
        m_assignee = std::make_shared<VLGitHubAPIAccountAdapter>(*m_pullRequest.assignee);
    for (const GitHubAPIAccount& assignee : std::as_const(m_pullRequest.assignees))
        m_assignees.append(std::make_shared<VLGitHubAPIAccountAdapter>(assignee));
}

VLServicePullRequestState VLGitHubAPIPullRequestAdapter::servicePullRequestState() const
{
    const QString& state = m_pullRequest.state;
    if (state == QLatin1String("open"))
        return VLServicePullRequestState::Open;
    // This must come before the plain "closed" test: "closed" with a valid merge date is Merged,
    // and without one falls through to Closed.
    if (state == QLatin1String("merged") ||
        (state == QLatin1String("closed") && m_pullRequest.mergedAt.isValid()))
        return VLServicePullRequestState::Merged;
    if (state == QLatin1String("closed"))
        return VLServicePullRequestState::Closed;
    return VLServicePullRequestState::Other;
}

bool VLGitHubAPIPullRequestAdapter::isServiceForkedRepository() const
{
    const auto cloneURL = [](const GitHubAPIPullRequest::Branch& branch) {
        // A vanished head repository gives an empty URL, which differs from the base's clone URL
        // and so counts as a fork.
        return branch.repository ? branch.repository->cloneURL : QUrl();
    };
    return cloneURL(m_pullRequest.base) != cloneURL(m_pullRequest.head);
}
