#pragma once

struct Notification;

// Both operations are optional; the notification's sender is the observed view.
class VLViewObserving {
public:
    virtual ~VLViewObserving() = default;
    virtual void viewFrameDidChange(const Notification&) {}
    virtual void viewBoundsDidChange(const Notification&) {}
};
