/*
 * Maps the service's state word to the common state and derives the closing and merging dates from
 * it. The single update date serves for both, so at most one of them is set.
 */
#include "VLServiceDeclinablePullRequestAdapter.h"

VLServiceDeclinablePullRequestAdapter::VLServiceDeclinablePullRequestAdapter(
    QString stateWord, QDateTime updatedDate, std::shared_ptr<const VLServiceAccountAdapter> author,
    std::shared_ptr<const VLServicePullRequestBranchAdapter> head,
    std::shared_ptr<const VLServicePullRequestBranchAdapter> base)
    : m_stateWord(std::move(stateWord))
    , m_updatedDate(std::move(updatedDate))
    , m_author(std::move(author))
    , m_head(std::move(head))
    , m_base(std::move(base))
{
}

VLServicePullRequestState VLServiceDeclinablePullRequestAdapter::servicePullRequestState() const
{
    // Lowered once so that "DECLINED" and "declined" both give Closed. An unknown or empty word
    // gives Other, and then neither date is set.
    const QString state = m_stateWord.toLower();
    if (state == QLatin1String("open"))
        return VLServicePullRequestState::Open;
    if (state == QLatin1String("declined"))
        return VLServicePullRequestState::Closed;
    if (state == QLatin1String("merged"))
        return VLServicePullRequestState::Merged;
    return VLServicePullRequestState::Other;
}

QDateTime VLServiceDeclinablePullRequestAdapter::servicePullRequestClosedAt() const
{
    // For an open pull request the last update is no closing date, so a null date is returned. A
    // merged one has only a merge date.
    return servicePullRequestState() == VLServicePullRequestState::Closed ? m_updatedDate : QDateTime();
}

QDateTime VLServiceDeclinablePullRequestAdapter::servicePullRequestMergedAt() const
{
    return servicePullRequestState() == VLServicePullRequestState::Merged ? m_updatedDate : QDateTime();
}
