#pragma once

class VLQuickActionItemController;

// The palette, as its item controller tells it of new rows.
class VLQuickActionItemControllerDelegate {
public:
    virtual ~VLQuickActionItemControllerDelegate() = default;
    // A load had no loader to run; the rows are as they were.
    virtual void quickActionItemControllerDidReload(VLQuickActionItemController& controller) = 0;
    virtual void quickActionItemControllerDidUpdate(VLQuickActionItemController& controller) = 0;
};
