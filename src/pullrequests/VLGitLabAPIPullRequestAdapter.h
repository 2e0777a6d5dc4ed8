/*
 * Lets a GitLab merge request stand in for a pull request. Most getters read the stored merge
 * request directly; the author and assignee are adapters made on construction, and the two
 * branches are built when asked for.
 */
#pragma once

#include "GitLabAPIMergeRequest.h"
#include "VLServicePullRequestAdapter.h"

// A merge request read as a pull request; its states are compared exactly.
class VLGitLabAPIPullRequestAdapter : public VLServicePullRequestAdapter {
public:
    explicit VLGitLabAPIPullRequestAdapter(GitLabAPIMergeRequest mergeRequest);

    // Gives access to fields the shared interface does not cover. The reference is valid only as
    // long as this adapter lives.
    const GitLabAPIMergeRequest& mergeRequest() const { return m_mergeRequest; }

    qint64 servicePullRequestID() const override { return m_mergeRequest.pullRequestID; }
    qint64 servicePullRequestNumber() const override { return m_mergeRequest.number; }
    QString servicePullRequestTitle() const override { return m_mergeRequest.title; }
    QString servicePullRequestBody() const override { return m_mergeRequest.body; }
    VLServicePullRequestState servicePullRequestState() const override;
    std::shared_ptr<const VLServiceAccountAdapter> servicePullRequestUser() const override
    {
        return m_author;
    }
    // Null when the merge request has no assignee, as the author is when none is named.
    std::shared_ptr<const VLServiceAccountAdapter> servicePullRequestAssignee() const override
    {
        return m_assignee;
    }
    // Carries a name and a commit but no repository, which is why the fork check below does not go
    // through the branches.
    std::shared_ptr<const VLServicePullRequestBranchAdapter> servicePullRequestBranch() const override;
    std::shared_ptr<const VLServicePullRequestBranchAdapter> servicePullRequestBaseBranch() const override;
    QDateTime servicePullRequestCreatedAt() const override { return m_mergeRequest.createdAt; }
    QDateTime servicePullRequestClosedAt() const override { return m_mergeRequest.closedAt; }
    QDateTime servicePullRequestMergedAt() const override { return m_mergeRequest.mergedAt; }
    QString servicePullRequestWebURLText() const override { return m_mergeRequest.webURL; }
    bool servicePullRequestIsDraft() const override { return m_mergeRequest.isDraft; }
    qint64 servicePullRequestNumberOfComments() const override { return m_mergeRequest.userNotesCount; }
    bool isServiceForkedRepository() const override
    {
        // Compares the projects' IDs and not the branch names: a request from project 7 to project
        // 9 is a fork's, one within project 7 is not, whatever its branches are called.
        return m_mergeRequest.sourceProjectID != m_mergeRequest.targetProjectID;
    }

private:
    GitLabAPIMergeRequest m_mergeRequest;
    std::shared_ptr<const VLServiceAccountAdapter> m_author;
    std::shared_ptr<const VLServiceAccountAdapter> m_assignee;
};
