#pragma once

#include "BitbucketAPIPullRequest.h"
#include "VLServicePullRequestAdapter.h"

// States compare in lower case; a declined or merged pull request's last update is its closing or
// merge date. The service numbers its pull requests by their ID only, so there is no number.
class VLBitbucketAPIPullRequestAdapter : public VLServicePullRequestAdapter {
public:
    explicit VLBitbucketAPIPullRequestAdapter(BitbucketAPIPullRequest pullRequest);

    qint64 servicePullRequestID() const override { return m_pullRequest.pullRequestID; }
    qint64 servicePullRequestNumber() const override { return -1; }
    QString servicePullRequestTitle() const override { return m_pullRequest.title; }
    QString servicePullRequestBody() const override { return m_pullRequest.body; }
    VLServicePullRequestState servicePullRequestState() const override;
    std::shared_ptr<const VLServiceAccountAdapter> servicePullRequestUser() const override
    {
        return m_author;
    }
    std::shared_ptr<const VLServicePullRequestBranchAdapter> servicePullRequestBranch() const override
    {
        return m_source;
    }
    std::shared_ptr<const VLServicePullRequestBranchAdapter> servicePullRequestBaseBranch() const override
    {
        return m_destination;
    }
    QDateTime servicePullRequestCreatedAt() const override { return m_pullRequest.createdDate; }
    QDateTime servicePullRequestClosedAt() const override;
    QDateTime servicePullRequestMergedAt() const override;
    QString servicePullRequestWebURLText() const override { return m_pullRequest.htmlURL; }
    qint64 servicePullRequestNumberOfComments() const override { return m_pullRequest.commentCount; }
    bool isServiceForkedRepository() const override;

private:
    BitbucketAPIPullRequest m_pullRequest;
    std::shared_ptr<const VLServiceAccountAdapter> m_author;
    std::shared_ptr<const VLServicePullRequestBranchAdapter> m_source;
    std::shared_ptr<const VLServicePullRequestBranchAdapter> m_destination;
};
