/*
 * Presents one Stash pull request through the common adapter interface. It owns a copy of the
 * response value, so it stays usable after the response is gone.
 */
#pragma once

#include "StashAPIPullRequest.h"
#include "VLServiceDeclinablePullRequestAdapter.h"

// Besides the version the server expects back, a fork told by its head repository's origin.
class VLStashAPIPullRequestAdapter : public VLServiceDeclinablePullRequestAdapter {
public:
    explicit VLStashAPIPullRequestAdapter(StashAPIPullRequest pullRequest);

    qint64 servicePullRequestID() const override { return m_pullRequest.pullRequestID; }
    QString servicePullRequestTitle() const override { return m_pullRequest.title; }
    QString servicePullRequestBody() const override { return m_pullRequest.body; }
    QDateTime servicePullRequestCreatedAt() const override { return m_pullRequest.createdDate; }
    QString servicePullRequestWebURLText() const override { return m_pullRequest.htmlURL; }
    bool servicePullRequestIsDraft() const override { return m_pullRequest.isDraft; }
    // The number the server compares to notice that a pull request changed in the meantime; a
    // change sent with an older one is refused.
    qint64 servicePullRequestVersion() const override { return m_pullRequest.version; }
    bool isServiceForkedRepository() const override;

private:
    // Set once in the constructor and only read afterwards.
    StashAPIPullRequest m_pullRequest;
};
