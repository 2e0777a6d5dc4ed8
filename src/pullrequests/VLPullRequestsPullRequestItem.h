#pragma once

#include "VLPullRequestsItem.h"

// The row of one pull request, identified by the service's identifier of it.
class VLPullRequestsPullRequestItem : public VLPullRequestsItem {
public:
    static std::shared_ptr<VLPullRequestsPullRequestItem>
    pullRequestItemWithServicePullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest);

    using VLPullRequestsItem::VLPullRequestsItem;

    const std::shared_ptr<VLServicePullRequest>& servicePullRequest() const { return representedObject(); }
    QString title() const;
    // The author's user name, else the full name, else "unknown_user".
    QString userName() const;
    qint64 number() const;
    // "#<number> by <user>", or "by <user>" for a pull request without a number.
    QString info() const;
};
