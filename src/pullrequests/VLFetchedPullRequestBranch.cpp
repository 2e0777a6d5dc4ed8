/*
 * Takes over the values as given; a null repository and the flag for a vanished one are not
 * checked against each other.
 */
#include "VLFetchedPullRequestBranch.h"

VLFetchedPullRequestBranch::VLFetchedPullRequestBranch(
    QString refName, QString commitHash, std::shared_ptr<const VLServiceRepositoryAdapter> repository,
    bool isRepositoryGone)
    : m_refName(std::move(refName))
    , m_commitHash(std::move(commitHash))
    , m_repository(std::move(repository))
    , m_isRepositoryGone(isRepositoryGone)
{
}
