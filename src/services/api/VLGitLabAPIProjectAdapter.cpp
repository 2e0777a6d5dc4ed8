/*
 * Works out the parts of a GitLab project that need a choice: who owns it, where it was forked
 * from and who may see it.
 */
#include "VLGitLabAPIProjectAdapter.h"

#include "VLGitLabAPIGroupAdapter.h"
#include "VLGitLabAPIUserAdapter.h"

VLGitLabAPIProjectAdapter::VLGitLabAPIProjectAdapter(GitLabAPIProject project)
    : m_project(std::move(project))
{
    // The user wins when the record holds both; with neither, the owner stays null.
    if (m_project.owner)
        m_owner = std::make_shared<VLGitLabAPIUserAdapter>(*m_project.owner);
    else if (m_project.group)
        m_owner = std::make_shared<VLGitLabAPIGroupAdapter>(*m_project.group);
}

QString VLGitLabAPIProjectAdapter::serviceRepositoryParentRepositoryID() const
{
    return m_project.parent ? QString::number(m_project.parent->projectID) : QString();
}

QUrl VLGitLabAPIProjectAdapter::serviceRepositoryForkURL() const
{
    // The parent's web page, or an empty URL for a project that is no fork.
    return m_project.parent ? QUrl(m_project.parent->webURLString) : QUrl();
}

VLServiceRepositoryAccessType VLGitLabAPIProjectAdapter::serviceRepositoryAccessType() const
{
    using Visibility = GitLabAPIProject::Visibility;
    switch (m_project.visibility) {
    case Visibility::Public:
        return VLServiceRepositoryAccessType::Public;
    case Visibility::Internal:
        return VLServiceRepositoryAccessType::Internal;
    case Visibility::Private:
        return VLServiceRepositoryAccessType::Private;
    case Visibility::Unknown:
        break;
    }
    // Reached when the visibility is Unknown. The flag can only say public or not, so an internal
    // project whose visibility is unknown is reported as Private, the stricter answer.
    return m_project.isPublic ? VLServiceRepositoryAccessType::Public
                              : VLServiceRepositoryAccessType::Private;
}
