/*
 * Holds the answers a GitHub repository adapter has to derive: the owner, wrapped once at
 * construction and null without one, the origin of a fork, and the access type.
 */
#include "VLGitHubAPIRepositoryAdapter.h"

#include "VLGitHubAPIAccountAdapter.h"

VLGitHubAPIRepositoryAdapter::VLGitHubAPIRepositoryAdapter(GitHubAPIRepository repository)
    : m_repository(std::move(repository))
{
    if (m_repository.owner)
        m_owner = std::make_shared<VLGitHubAPIAccountAdapter>(*m_repository.owner);
}

QString VLGitHubAPIRepositoryAdapter::serviceRepositoryParentRepositoryID() const
{
    // Empty without a parent, and not "0", which would read as an ID.
    return m_repository.parent ? QString::number(m_repository.parent->repositoryID) : QString();
}

QUrl VLGitHubAPIRepositoryAdapter::serviceRepositoryForkURL() const
{
    // The origin is given as the parent's web page, not as its clone URL.
    return m_repository.parent ? m_repository.parent->htmlURL : QUrl();
}

VLServiceRepositoryAccessType VLGitHubAPIRepositoryAdapter::serviceRepositoryAccessType() const
{
    return m_repository.isPrivate ? VLServiceRepositoryAccessType::Private
                                  : VLServiceRepositoryAccessType::Public;
}
