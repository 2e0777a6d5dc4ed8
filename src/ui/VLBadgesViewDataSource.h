#pragma once

#include <memory>

class VLBadgeItem;
class VLBadgesView;

// Feeds a badges view with its items.
class VLBadgesViewDataSource {
public:
    virtual ~VLBadgesViewDataSource() = default;
    virtual int numberOfItemsInBadgesView(const VLBadgesView& view) = 0;
    virtual std::shared_ptr<VLBadgeItem> objectValueForIndex(const VLBadgesView& view, int index) = 0;
};
