#pragma once

#include "AzureDevOpsAPIPullRequest.h"
#include "VLServicePullRequestAdapter.h"

// Numbered by the ID; "active", "abandoned" and "completed" as open, closed and merged, the
// closing date being the merge date of a completed one. A head in another repository than the
// base (its remote URL differs) is a fork's.
class VLAzureDevOpsAPIPullRequestAdapter : public VLServicePullRequestAdapter {
public:
    explicit VLAzureDevOpsAPIPullRequestAdapter(AzureDevOpsAPIPullRequest pullRequest);

    qint64 servicePullRequestID() const override { return m_pullRequest.pullRequestID; }
    qint64 servicePullRequestNumber() const override { return m_pullRequest.pullRequestID; }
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
        return m_target;
    }
    QDateTime servicePullRequestCreatedAt() const override { return m_pullRequest.createdAt; }
    QDateTime servicePullRequestClosedAt() const override;
    QDateTime servicePullRequestMergedAt() const override;
    QString servicePullRequestWebURLText() const override { return m_pullRequest.htmlURL.toString(); }
    bool servicePullRequestIsDraft() const override { return m_pullRequest.isDraft; }
    bool isServiceForkedRepository() const override;

private:
    AzureDevOpsAPIPullRequest m_pullRequest;
    std::shared_ptr<const VLServiceAccountAdapter> m_author;
    std::shared_ptr<const VLServicePullRequestBranchAdapter> m_source;
    std::shared_ptr<const VLServicePullRequestBranchAdapter> m_target;
};
