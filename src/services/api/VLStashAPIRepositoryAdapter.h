#pragma once

#include "StashAPIRepository.h"
#include "VLServiceRepositoryAdapter.h"

// A fetched repository of a Bitbucket Server: known by its slug, its clone URL without the user
// name the server puts in it.
class VLStashAPIRepositoryAdapter : public VLServiceRepositoryAdapter {
public:
    explicit VLStashAPIRepositoryAdapter(StashAPIRepository repository);

    QString serviceRepositoryID() const override { return QString::number(m_repository.repositoryID); }
    QString serviceRepositoryParentRepositoryID() const override
    {
        return m_repository.origin ? QString::number(m_repository.origin->repositoryID) : QString();
    }
    QString serviceRepositoryName() const override { return m_repository.slug; }
    QString serviceRepositoryTitle() const override { return m_repository.name; }
    QUrl serviceRepositoryCloneURL() const override
    {
        return m_repository.httpURL.adjusted(QUrl::RemoveUserInfo);
    }
    QUrl serviceRepositoryForkURL() const override { return m_repository.forkURL(); }
    QUrl serviceRepositoryWebURL() const override { return m_repository.htmlURL; }
    QString serviceRepositorySSHURL() const override { return m_repository.sshURL; }
    bool isServiceRepositoryForked() const override { return m_repository.isForked(); }
    VLServiceRepositoryAccessType serviceRepositoryAccessType() const override
    {
        return m_repository.isPublic ? VLServiceRepositoryAccessType::Public
                                     : VLServiceRepositoryAccessType::Private;
    }
    std::shared_ptr<const VLServiceAccountAdapter> serviceRepositoryOwner() const override { return m_owner; }

private:
    StashAPIRepository m_repository;
    std::shared_ptr<const VLServiceAccountAdapter> m_owner;
};
