#include "VLAzureDevOpsAPIPullRequestAdapter.h"

#include "VLAzureDevOpsAPIRepositoryAdapter.h"
#include "VLAzureDevOpsAPIUserAdapter.h"
#include "VLGitRef.h"
#include "VLServicePullRequestBranchAdapter.h"

namespace {

class BranchAdapter : public VLServicePullRequestBranchAdapter {
public:
    explicit BranchAdapter(const AzureDevOpsAPIPullRequest::Branch& branch)
        : m_branch(branch)
    {
        if (m_branch.repository)
            m_repository = std::make_shared<VLAzureDevOpsAPIRepositoryAdapter>(*m_branch.repository);
    }

    QString servicePullRequestBranchRefName() const override
    {
        return VLGitRef::refNameFromFullRefName(m_branch.refName, VLGitRefType::Branch);
    }
    QString servicePullRequestBranchCommitHash() const override { return m_branch.latestCommitHash; }
    std::shared_ptr<const VLServiceRepositoryAdapter> servicePullRequestBranchRepository() const override
    {
        return m_repository;
    }

private:
    AzureDevOpsAPIPullRequest::Branch m_branch;
    std::shared_ptr<const VLServiceRepositoryAdapter> m_repository;
};

} // namespace

VLAzureDevOpsAPIPullRequestAdapter::VLAzureDevOpsAPIPullRequestAdapter(AzureDevOpsAPIPullRequest pullRequest)
    : m_pullRequest(std::move(pullRequest))
    , m_source(std::make_shared<BranchAdapter>(m_pullRequest.sourceBranch))
    , m_target(std::make_shared<BranchAdapter>(m_pullRequest.targetBranch))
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
    return VLServicePullRequestState::Other;
}

QDateTime VLAzureDevOpsAPIPullRequestAdapter::servicePullRequestClosedAt() const
{
    return m_pullRequest.closedAt;
}

QDateTime VLAzureDevOpsAPIPullRequestAdapter::servicePullRequestMergedAt() const
{
    return servicePullRequestState() == VLServicePullRequestState::Merged ? m_pullRequest.closedAt
                                                                          : QDateTime();
}

bool VLAzureDevOpsAPIPullRequestAdapter::isServiceForkedRepository() const
{
    const auto url = [](const AzureDevOpsAPIPullRequest::Branch& branch) {
        return branch.repository ? branch.repository->remoteURL : QUrl();
    };
    return url(m_pullRequest.sourceBranch) != url(m_pullRequest.targetBranch);
}
