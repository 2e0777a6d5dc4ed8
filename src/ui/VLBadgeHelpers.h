#pragma once

#include <QVariant>
#include <memory>

class VLBadgeItem;
class VLServicePullRequest;

// Badge items that several views show alike.
class VLBadgeHelpers {
public:
    // "LFS" beside a picture stored as a Git LFS pointer; the pointer is its represented object.
    static std::shared_ptr<VLBadgeItem> badgeItemForLFSImageBadge(const QVariant& pointer);
    // The pull request's state: "Open", "Closed", "Merged" or "Undefined".
    static std::shared_ptr<VLBadgeItem> badgeItemForPullRequest(const VLServicePullRequest& pullRequest);
};
