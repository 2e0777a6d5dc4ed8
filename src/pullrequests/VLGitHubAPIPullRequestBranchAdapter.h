/*
 * Presents the head or base of a GitHub pull request, with its name and commit read from the
 * stored branch and its user and repository as shared adapters.
 */
#pragma once

#include "GitHubAPIPullRequest.h"
#include "VLServicePullRequestBranchAdapter.h"

class VLGitHubAPIPullRequestBranchAdapter : public VLServicePullRequestBranchAdapter {
public:
    explicit VLGitHubAPIPullRequestBranchAdapter(GitHubAPIPullRequest::Branch branch);

    QString servicePullRequestBranchRefName() const override { return m_branch.ref; }
    QString servicePullRequestBranchCommitHash() const override { return m_branch.sha; }
    std::shared_ptr<const VLServiceAccountAdapter> servicePullRequestBranchUser() const override
    {
        return m_user;
    }
    std::shared_ptr<const VLServiceRepositoryAdapter> servicePullRequestBranchRepository() const override
    {
        return m_repository;
    }
    /* Tells a repository the service reports as gone from one that is merely null above. */
    bool isServicePullRequestBranchRepositoryGone() const override { return m_branch.isRepositoryGone; }

private:
    /* The adapters below are made from this copy in the constructor. */
    GitHubAPIPullRequest::Branch m_branch;
    std::shared_ptr<const VLServiceAccountAdapter> m_user;
    std::shared_ptr<const VLServiceRepositoryAdapter> m_repository;
};
