#pragma once

#include "BeanstalkAPIRepository.h"
#include "VLServiceRepositoryAdapter.h"

// A fetched repository of a Beanstalk account, owned by the account. A Subversion repository is
// cloned from its address when that is https, and offers it for SSH when it is ssh or svn+ssh.
class VLBeanstalkAPIRepositoryAdapter : public VLServiceRepositoryAdapter {
public:
    explicit VLBeanstalkAPIRepositoryAdapter(BeanstalkAPIRepository repository)
        : m_repository(std::move(repository))
    {
    }

    QString serviceRepositoryID() const override { return QString::number(m_repository.repositoryID); }
    QString serviceRepositoryName() const override { return m_repository.name; }
    QString serviceRepositoryTitle() const override { return m_repository.title; }
    QDateTime serviceRepositoryLastCommitDate() const override { return m_repository.updatedDate; }
    QDateTime serviceRepositoryCreationDate() const override { return m_repository.creationDate; }
    QDateTime serviceRepositoryUpdatedDate() const override { return m_repository.updatedDate; }
    QUrl serviceRepositoryCloneURL() const override;
    QString serviceRepositorySSHURL() const override;
    VLServiceRepositorySCMType serviceRepositorySCMType() const override
    {
        return m_repository.isSubversion ? VLServiceRepositorySCMType::Subversion
                                         : VLServiceRepositorySCMType::Git;
    }

private:
    BeanstalkAPIRepository m_repository;
};
