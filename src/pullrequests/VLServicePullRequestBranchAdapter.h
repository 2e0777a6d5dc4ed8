#pragma once

#include <QString>
#include <memory>

class VLServiceAccountAdapter;
class VLServiceRepositoryAdapter;

// A fetched head or base branch, whatever service it came from.
class VLServicePullRequestBranchAdapter {
public:
    virtual ~VLServicePullRequestBranchAdapter() = default;
    // The short name, without "refs/heads/".
    virtual QString servicePullRequestBranchRefName() const = 0;
    virtual QString servicePullRequestBranchCommitHash() const = 0;
    virtual std::shared_ptr<const VLServiceAccountAdapter> servicePullRequestBranchUser() const
    {
        return nullptr;
    }
    virtual std::shared_ptr<const VLServiceRepositoryAdapter> servicePullRequestBranchRepository() const
    {
        return nullptr;
    }
    // The service says the branch's repository no longer exists, as of a fork deleted after its
    // pull request was opened; an answer that merely names none says nothing of it.
    virtual bool isServicePullRequestBranchRepositoryGone() const { return false; }
};
