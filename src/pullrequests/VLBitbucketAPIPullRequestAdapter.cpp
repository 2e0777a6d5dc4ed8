#include "VLBitbucketAPIPullRequestAdapter.h"

#include "VLBitbucketAPIRepositoryAdapter.h"
#include "VLBitbucketAPIUserAdapter.h"
#include "VLServicePullRequestBranchAdapter.h"

namespace {

class BranchAdapter : public VLServicePullRequestBranchAdapter {
public:
    explicit BranchAdapter(const BitbucketAPIPullRequest::Branch& branch)
        : m_branch(branch)
    {
        if (m_branch.repository)
            m_repository = std::make_shared<VLBitbucketAPIRepositoryAdapter>(*m_branch.repository);
    }

    QString servicePullRequestBranchRefName() const override { return m_branch.ref; }
    QString servicePullRequestBranchCommitHash() const override { return m_branch.commitHash; }
    std::shared_ptr<const VLServiceRepositoryAdapter> servicePullRequestBranchRepository() const override
    {
        return m_repository;
    }

private:
    BitbucketAPIPullRequest::Branch m_branch;
    std::shared_ptr<const VLServiceRepositoryAdapter> m_repository;
};

} // namespace

VLBitbucketAPIPullRequestAdapter::VLBitbucketAPIPullRequestAdapter(BitbucketAPIPullRequest pullRequest)
    : m_pullRequest(std::move(pullRequest))
    , m_source(std::make_shared<BranchAdapter>(m_pullRequest.source))
    , m_destination(std::make_shared<BranchAdapter>(m_pullRequest.destination))
{
    if (m_pullRequest.author)
        m_author = std::make_shared<VLBitbucketAPIUserAdapter>(*m_pullRequest.author);
}

VLServicePullRequestState VLBitbucketAPIPullRequestAdapter::servicePullRequestState() const
{
    const QString state = m_pullRequest.state.toLower();
    if (state == QLatin1String("open"))
        return VLServicePullRequestState::Open;
    if (state == QLatin1String("declined"))
        return VLServicePullRequestState::Closed;
    if (state == QLatin1String("merged"))
        return VLServicePullRequestState::Merged;
    return VLServicePullRequestState::Other;
}

QDateTime VLBitbucketAPIPullRequestAdapter::servicePullRequestClosedAt() const
{
    return servicePullRequestState() == VLServicePullRequestState::Closed ? m_pullRequest.updatedDate
                                                                          : QDateTime();
}

QDateTime VLBitbucketAPIPullRequestAdapter::servicePullRequestMergedAt() const
{
    return servicePullRequestState() == VLServicePullRequestState::Merged ? m_pullRequest.updatedDate
                                                                          : QDateTime();
}

bool VLBitbucketAPIPullRequestAdapter::isServiceForkedRepository() const
{
    const auto fullName = [](const BitbucketAPIPullRequest::Branch& branch) {
        return branch.repository ? branch.repository->fullName : QString();
    };
    return fullName(m_pullRequest.source).isEmpty() ||
           fullName(m_pullRequest.source) != fullName(m_pullRequest.destination);
}
