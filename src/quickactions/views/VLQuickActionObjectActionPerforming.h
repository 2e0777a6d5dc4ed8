#pragma once

#include <QString>
#include <memory>

class VLQuickActionObjectActionDescription;
class VLQuickActionObjectItem;

// The window that opened the palette, which runs the chosen action on the row's object.
class VLQuickActionObjectActionPerforming {
public:
    virtual ~VLQuickActionObjectActionPerforming() = default;
    virtual void performActionWithDescription(
        const std::shared_ptr<VLQuickActionObjectActionDescription>& actionDescription,
        const std::shared_ptr<VLQuickActionObjectItem>& item) = 0;
    // Another opener makes the palette forget its state.
    virtual QString quickActionsIdentifier() const = 0;
};
