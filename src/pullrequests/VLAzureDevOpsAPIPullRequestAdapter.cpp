/*
 * Presents an Azure DevOps pull request through the interface shared by the services. The
 * constructor builds the author and both branch adapters once from the stored answer, while state,
 * dates and the fork check are worked out from it on each call.
 */
#include "VLAzureDevOpsAPIPullRequestAdapter.h"

#include "VLAzureDevOpsAPIRepositoryAdapter.h"
#include "VLAzureDevOpsAPIUserAdapter.h"
#include "VLFetchedPullRequestBranch.h"
#include "VLGitRef.h"

namespace {

// The service names a branch by its full ref name ("refs/heads/…").
std::shared_ptr<const VLServicePullRequestBranchAdapter> branch(const AzureDevOpsAPIPullRequest::Branch& branch)
{
    // A branch without a repository gets a null adapter, and the flag for a vanished repository is
    // passed on separately.
    return std::make_shared<VLFetchedPullRequestBranch>(
        VLGitRef::refNameFromFullRefName(branch.refName, VLGitRefType::Branch), branch.latestCommitHash,
        branch.repository ? std::make_shared<VLAzureDevOpsAPIRepositoryAdapter>(*branch.repository) : nullptr,
        branch.isRepositoryGone);
}

} // namespace

// The branches are built from the member, since the parameter has been moved from by then;
// m_pullRequest must therefore stay declared before them.
VLAzureDevOpsAPIPullRequestAdapter::VLAzureDevOpsAPIPullRequestAdapter(AzureDevOpsAPIPullRequest pullRequest)
    : m_pullRequest(std::move(pullRequest))
    , m_source(branch(m_pullRequest.sourceBranch))
    , m_target(branch(m_pullRequest.targetBranch))
{
    if (m_pullRequest.user)
        m_author = std::make_shared<VLAzureDevOpsAPIUserAdapter>(*m_pullRequest.user);
}

VLServicePullRequestState VLAzureDevOpsAPIPullRequestAdapter::servicePullRequestState() const
{
    if (m_pullRequest.status == QLatin1String("active"))
        return VLServicePullRequestState::Open;
    if (m_pullRequest.status == QLatin1String("abandoned"))
        return VLServicePullRequestState::Closed;
    if (m_pullRequest.status == QLatin1String("completed"))
        return VLServicePullRequestState::Merged;
    // The comparisons are exact, so an unknown or differently cased status ends here.
    return VLServicePullRequestState::Other;
}

QDateTime VLAzureDevOpsAPIPullRequestAdapter::servicePullRequestClosedAt() const
{
    return m_pullRequest.closedAt;
}

QDateTime VLAzureDevOpsAPIPullRequestAdapter::servicePullRequestMergedAt() const
{
    // An abandoned request has a closing date but gives an invalid QDateTime here.
    return servicePullRequestState() == VLServicePullRequestState::Merged ? m_pullRequest.closedAt
                                                                          : QDateTime();
}

bool VLAzureDevOpsAPIPullRequestAdapter::isServiceForkedRepository() const
{
    // A missing repository counts as an empty URL: with one side missing the two differ and the
    // request is a fork's, with both missing they are equal and it is not.
    const auto url = [](const AzureDevOpsAPIPullRequest::Branch& branch) {
        return branch.repository ? branch.repository->remoteURL : QUrl();
    };
    return url(m_pullRequest.sourceBranch) != url(m_pullRequest.targetBranch);
}
