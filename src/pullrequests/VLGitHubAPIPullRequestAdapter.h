/*
 * Offers a GitHub pull request to code that knows only the shared service interface. The answer is
 * kept whole and most getters read a field of it, while people and branches are handed out as
 * adapters built in the constructor. Callers share those adapters, so repeated calls return the
 * same objects.
 */
#pragma once

#include "GitHubAPIPullRequest.h"
#include "VLServicePullRequestAdapter.h"

// The service says "closed" of a merged pull request too; its merge date tells them apart.
class VLGitHubAPIPullRequestAdapter : public VLServicePullRequestAdapter {
public:
    explicit VLGitHubAPIPullRequestAdapter(GitHubAPIPullRequest pullRequest);

    qint64 servicePullRequestID() const override { return m_pullRequest.pullRequestID; }
    // Kept apart from the ID above, as the service gives both and they are different fields.
    qint64 servicePullRequestNumber() const override { return m_pullRequest.number; }
    QString servicePullRequestTitle() const override { return m_pullRequest.title; }
    QString servicePullRequestBody() const override { return m_pullRequest.body; }
    VLServicePullRequestState servicePullRequestState() const override;
    // Null when the answer names no user.
    std::shared_ptr<const VLServiceAccountAdapter> servicePullRequestUser() const override { return m_user; }
    std::shared_ptr<const VLServiceAccountAdapter> servicePullRequestAssignee() const override
    {
        return m_assignee;
    }
    // Filled from the answer's list alone; the single assignee above comes from its own field and
    // is not added here.
    Accounts servicePullRequestAssignees() const override { return m_assignees; }
    std::shared_ptr<const VLServicePullRequestBranchAdapter> servicePullRequestBranch() const override
    {
        return m_head;
    }
    std::shared_ptr<const VLServicePullRequestBranchAdapter> servicePullRequestBaseBranch() const override
    {
        return m_base;
    }
    QDateTime servicePullRequestCreatedAt() const override { return m_pullRequest.createdAt; }
    // Passed on unchanged, so a merged request may have a closing date as well as a merge date.
    QDateTime servicePullRequestClosedAt() const override { return m_pullRequest.closedAt; }
    QDateTime servicePullRequestMergedAt() const override { return m_pullRequest.mergedAt; }
    QString servicePullRequestWebURLText() const override { return m_pullRequest.htmlURL; }
    qint64 servicePullRequestNumberOfCommits() const override { return m_pullRequest.commits; }
    qint64 servicePullRequestNumberOfChangedFiles() const override { return m_pullRequest.changedFiles; }
    qint64 servicePullRequestNumberOfComments() const override { return m_pullRequest.comments; }
    qint64 servicePullRequestAdditions() const override { return m_pullRequest.additions; }
    qint64 servicePullRequestDeletions() const override { return m_pullRequest.deletions; }
    bool servicePullRequestIsMergeable() const override { return m_pullRequest.isMergeable; }
    bool servicePullRequestIsDraft() const override { return m_pullRequest.isDraft; }
    bool isServiceForkedRepository() const override;

private:
    // Must stay declared before m_head and m_base, whose initialisers read it; members are
    // initialised in the order of declaration, not in that of the constructor's list.
    GitHubAPIPullRequest m_pullRequest;
    std::shared_ptr<const VLServiceAccountAdapter> m_user;
    std::shared_ptr<const VLServiceAccountAdapter> m_assignee;
    Accounts m_assignees;
    // Both are set for every pull request, unlike the user and the assignee; a missing repository
    // shows only inside the branch adapter.
    std::shared_ptr<const VLServicePullRequestBranchAdapter> m_head;
    std::shared_ptr<const VLServicePullRequestBranchAdapter> m_base;
};
