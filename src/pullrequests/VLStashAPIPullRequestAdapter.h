#pragma once

#include "StashAPIPullRequest.h"
#include "VLServicePullRequestAdapter.h"

// As Bitbucket's: states in lower case, the last update as closing or merge date, no number;
// besides, the version the server expects back, and a fork told by its head repository's origin.
class VLStashAPIPullRequestAdapter : public VLServicePullRequestAdapter {
public:
    explicit VLStashAPIPullRequestAdapter(StashAPIPullRequest pullRequest);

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
        return m_from;
    }
    std::shared_ptr<const VLServicePullRequestBranchAdapter> servicePullRequestBaseBranch() const override
    {
        return m_to;
    }
    QDateTime servicePullRequestCreatedAt() const override { return m_pullRequest.createdDate; }
    QDateTime servicePullRequestClosedAt() const override;
    QDateTime servicePullRequestMergedAt() const override;
    QString servicePullRequestWebURLText() const override { return m_pullRequest.htmlURL; }
    qint64 servicePullRequestVersion() const override { return m_pullRequest.version; }
    bool isServiceForkedRepository() const override;

private:
    StashAPIPullRequest m_pullRequest;
    std::shared_ptr<const VLServiceAccountAdapter> m_author;
    std::shared_ptr<const VLServicePullRequestBranchAdapter> m_from;
    std::shared_ptr<const VLServicePullRequestBranchAdapter> m_to;
};
