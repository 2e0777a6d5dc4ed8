#include "VLStashAPIPullRequestAdapter.h"

#include "VLServicePullRequestBranchAdapter.h"
#include "VLStashAPIRepositoryAdapter.h"
#include "VLStashAPIUserAdapter.h"

namespace {

class RefAdapter : public VLServicePullRequestBranchAdapter {
public:
    explicit RefAdapter(const StashAPIPullRequest::Ref& ref)
        : m_ref(ref)
    {
        if (m_ref.repository)
            m_repository = std::make_shared<VLStashAPIRepositoryAdapter>(*m_ref.repository);
    }

    QString servicePullRequestBranchRefName() const override { return m_ref.ref; }
    QString servicePullRequestBranchCommitHash() const override { return m_ref.latestCommitHash; }
    std::shared_ptr<const VLServiceRepositoryAdapter> servicePullRequestBranchRepository() const override
    {
        return m_repository;
    }

private:
    StashAPIPullRequest::Ref m_ref;
    std::shared_ptr<const VLServiceRepositoryAdapter> m_repository;
};

} // namespace

VLStashAPIPullRequestAdapter::VLStashAPIPullRequestAdapter(StashAPIPullRequest pullRequest)
    : m_pullRequest(std::move(pullRequest))
    , m_from(std::make_shared<RefAdapter>(m_pullRequest.fromRef))
    , m_to(std::make_shared<RefAdapter>(m_pullRequest.toRef))
{
    if (m_pullRequest.author)
        m_author = std::make_shared<VLStashAPIUserAdapter>(*m_pullRequest.author);
}

VLServicePullRequestState VLStashAPIPullRequestAdapter::servicePullRequestState() const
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

QDateTime VLStashAPIPullRequestAdapter::servicePullRequestClosedAt() const
{
    return servicePullRequestState() == VLServicePullRequestState::Closed ? m_pullRequest.updatedDate
                                                                          : QDateTime();
}

QDateTime VLStashAPIPullRequestAdapter::servicePullRequestMergedAt() const
{
    return servicePullRequestState() == VLServicePullRequestState::Merged ? m_pullRequest.updatedDate
                                                                          : QDateTime();
}

bool VLStashAPIPullRequestAdapter::isServiceForkedRepository() const
{
    return m_pullRequest.fromRef.repository && m_pullRequest.fromRef.repository->forkURL().isValid() &&
           !m_pullRequest.fromRef.repository->forkURL().isEmpty();
}
