#pragma once

#include "VLServicePullRequestBranchAdapter.h"

// A head or base branch as values taken from a service's answer, for services whose branch
// carries a short name, a commit and at most a repository.
class VLFetchedPullRequestBranch : public VLServicePullRequestBranchAdapter {
public:
    VLFetchedPullRequestBranch(QString refName, QString commitHash,
                               std::shared_ptr<const VLServiceRepositoryAdapter> repository,
                               bool isRepositoryGone = false);

    QString servicePullRequestBranchRefName() const override { return m_refName; }
    QString servicePullRequestBranchCommitHash() const override { return m_commitHash; }
    std::shared_ptr<const VLServiceRepositoryAdapter> servicePullRequestBranchRepository() const override
    {
        return m_repository;
    }
    bool isServicePullRequestBranchRepositoryGone() const override { return m_isRepositoryGone; }

private:
    QString m_refName;
    QString m_commitHash;
    std::shared_ptr<const VLServiceRepositoryAdapter> m_repository;
    bool m_isRepositoryGone;
};
