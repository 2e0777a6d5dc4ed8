#pragma once

#include <QVariant>
#include <memory>

class VLBadgeItem;

// Badge items that several views show alike.
class VLBadgeHelpers {
public:
    // "LFS" beside a picture stored as a Git LFS pointer; the pointer is its represented object.
    static std::shared_ptr<VLBadgeItem> badgeItemForLFSImageBadge(const QVariant& pointer);
};
