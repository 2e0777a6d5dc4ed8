#pragma once

#include "VLAppleEventURLHandler.h"

// "gitvelto://services" (nothing after the root): an event to show the services in a new window.
class VLVeltoShowServicesAppleEventURLHandler : public VLAppleEventURLHandler {
public:
    bool canHandleURL(const QUrl& url) const override;
    std::optional<VLAppleEvent> eventFromURL(const QUrl& url) const override;
    bool canHandleEventAction(qint64 action) const override;
    std::optional<QUrl> URLFromEvent(const VLAppleEvent& event) const override;
};
