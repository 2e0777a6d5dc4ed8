#pragma once

struct Notification;

// Told when the view styles changed; views redraw from their styles there.
class VLViewStylesObserving {
public:
    virtual ~VLViewStylesObserving() = default;
    virtual void viewStylesDidChangeWithNotification(const Notification& notification) = 0;
};
