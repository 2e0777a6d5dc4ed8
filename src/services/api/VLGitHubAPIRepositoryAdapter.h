/*
 * Answers the general repository questions from one fetched GitHub repository. The record is moved
 * in at construction and most getters hand back one of its fields. The owner is wrapped in an
 * account adapter by the constructor, while the parent's details and the access type are worked
 * out at each call.
 */
#pragma once

#include "GitHubAPIRepository.h"
#include "VLServiceRepositoryAdapter.h"

// A fetched repository of the service; a fork's origin comes from its parent.
class VLGitHubAPIRepositoryAdapter : public VLServiceRepositoryAdapter {
public:
    explicit VLGitHubAPIRepositoryAdapter(GitHubAPIRepository repository);

    QString serviceRepositoryID() const override { return QString::number(m_repository.repositoryID); }
    QString serviceRepositoryParentRepositoryID() const override;
    QString serviceRepositoryName() const override { return m_repository.name; }
    QString serviceRepositoryTitle() const override { return m_repository.name; }
    QString serviceRepositoryDescription() const override { return m_repository.userDescription; }
    // GitHub keeps the last push apart from the last update of the repository itself, so this and
    // the updated date can differ.
    QDateTime serviceRepositoryLastCommitDate() const override { return m_repository.pushedDate; }
    QDateTime serviceRepositoryCreationDate() const override { return m_repository.creationDate; }
    QDateTime serviceRepositoryUpdatedDate() const override { return m_repository.updatedDate; }
    QUrl serviceRepositoryCloneURL() const override { return m_repository.cloneURL; }
    QUrl serviceRepositoryForkURL() const override;
    QUrl serviceRepositoryWebURL() const override { return m_repository.htmlURL; }
    QString serviceRepositorySSHURL() const override { return m_repository.sshURL; }
    qint64 serviceRepositoryForks() const override { return m_repository.forks; }
    qint64 serviceRepositoryWatchers() const override { return m_repository.watchers; }
    // Read from the record's own flag and not from the parent: a fork whose record carries no
    // parent still counts as one, with an empty parent ID and fork URL.
    bool isServiceRepositoryForked() const override { return m_repository.isForked; }
    VLServiceRepositoryAccessType serviceRepositoryAccessType() const override;
    std::shared_ptr<const VLServiceAccountAdapter> serviceRepositoryOwner() const override { return m_owner; }

private:
    GitHubAPIRepository m_repository;
    // Null when the record holds no owner.
    std::shared_ptr<const VLServiceAccountAdapter> m_owner;
};
