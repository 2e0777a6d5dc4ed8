#pragma once

#include "AzureDevOpsAPIRepository.h"
#include "VLServiceRepositoryAdapter.h"

// A fetched Git repository of a project, owned by the project; private, no forks or watchers
// counted. Its clone URL without the user name the service puts in it.
class VLAzureDevOpsAPIRepositoryAdapter : public VLServiceRepositoryAdapter {
public:
    explicit VLAzureDevOpsAPIRepositoryAdapter(AzureDevOpsAPIRepository repository);

    QString serviceRepositoryID() const override { return m_repository.repositoryID; }
    QString serviceRepositoryName() const override { return m_repository.name; }
    QString serviceRepositoryTitle() const override { return m_repository.name; }
    QUrl serviceRepositoryCloneURL() const override
    {
        return m_repository.remoteURL.adjusted(QUrl::RemoveUserInfo);
    }
    QUrl serviceRepositoryWebURL() const override { return m_repository.webURL; }
    std::shared_ptr<const VLServiceAccountAdapter> serviceRepositoryOwner() const override { return m_owner; }

private:
    AzureDevOpsAPIRepository m_repository;
    std::shared_ptr<const VLServiceAccountAdapter> m_owner;
};
