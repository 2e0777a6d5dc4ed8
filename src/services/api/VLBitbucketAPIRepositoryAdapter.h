/*
 * Answers the general repository questions from one fetched Bitbucket repository. The record is
 * moved in at construction, and the getters read it without changing it. The owner is the one part
 * prepared ahead: the constructor wraps it in an adapter of its own, and callers get a share of
 * that same object.
 */
#pragma once

#include "BitbucketAPIRepository.h"
#include "VLServiceRepositoryAdapter.h"

// A fetched repository of the service (Git only: the service hosts no other kind any more), its
// clone URL without the user name the service puts in it.
class VLBitbucketAPIRepositoryAdapter : public VLServiceRepositoryAdapter {
public:
    explicit VLBitbucketAPIRepositoryAdapter(BitbucketAPIRepository repository);

    QString serviceRepositoryID() const override { return m_repository.repositoryID; }
    QString serviceRepositoryParentRepositoryID() const override
    {
        // Empty when the record holds no parent.
        return m_repository.parent ? m_repository.parent->repositoryID : QString();
    }
    QString serviceRepositoryName() const override { return m_repository.name; }
    QString serviceRepositoryTitle() const override { return m_repository.name; }
    QString serviceRepositoryDescription() const override { return m_repository.userDescription; }
    // The record's update time stands in for the last commit, so this and the updated date are the
    // same.
    QDateTime serviceRepositoryLastCommitDate() const override { return m_repository.updatedDate; }
    QDateTime serviceRepositoryCreationDate() const override { return m_repository.creationDate; }
    QDateTime serviceRepositoryUpdatedDate() const override { return m_repository.updatedDate; }
    QUrl serviceRepositoryCloneURL() const override
    {
        // Drops what stands before the host's @ sign, so a password placed there goes too, while
        // host, port and path stay.
        return m_repository.httpURL.adjusted(QUrl::RemoveUserInfo);
    }
    QUrl serviceRepositoryForkURL() const override { return m_repository.forkURL(); }
    QUrl serviceRepositoryWebURL() const override { return m_repository.htmlURL; }
    QString serviceRepositorySSHURL() const override { return m_repository.sshURL; }
    bool isServiceRepositoryForked() const override { return m_repository.isForked(); }
    VLServiceRepositoryAccessType serviceRepositoryAccessType() const override
    {
        return m_repository.isPrivate ? VLServiceRepositoryAccessType::Private
                                      : VLServiceRepositoryAccessType::Public;
    }
    std::shared_ptr<const VLServiceAccountAdapter> serviceRepositoryOwner() const override { return m_owner; }

private:
    BitbucketAPIRepository m_repository;
    // Null when the record holds no owner. Being shared, it can outlive this adapter; being const,
    // it can only be read by those who hold it.
    std::shared_ptr<const VLServiceAccountAdapter> m_owner;
};
