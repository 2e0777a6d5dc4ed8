/*
 * Reads a Bitbucket pull request as a service pull request, with its plain values taken straight
 * from the stored answer. State, update date, author and branches go to the base class on
 * construction and are not overridden here.
 */
#pragma once

#include "BitbucketAPIPullRequest.h"
#include "VLServiceDeclinablePullRequestAdapter.h"

// A fork is a head branch from a repository of another full name, or of none.
class VLBitbucketAPIPullRequestAdapter : public VLServiceDeclinablePullRequestAdapter {
public:
    explicit VLBitbucketAPIPullRequestAdapter(BitbucketAPIPullRequest pullRequest);

    qint64 servicePullRequestID() const override { return m_pullRequest.pullRequestID; }
    QString servicePullRequestTitle() const override { return m_pullRequest.title; }
    QString servicePullRequestBody() const override { return m_pullRequest.body; }
    QDateTime servicePullRequestCreatedAt() const override { return m_pullRequest.createdDate; }
    QString servicePullRequestWebURLText() const override { return m_pullRequest.htmlURL; }
    bool servicePullRequestIsDraft() const override { return m_pullRequest.isDraft; }
    qint64 servicePullRequestNumberOfComments() const override { return m_pullRequest.commentCount; }
    bool isServiceForkedRepository() const override;

private:
    // Filled after the base class, whose constructor arguments are made from the parameter and not
    // from this copy.
    BitbucketAPIPullRequest m_pullRequest;
};
