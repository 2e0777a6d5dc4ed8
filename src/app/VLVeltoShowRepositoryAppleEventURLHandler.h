#pragma once

#include "VLAppleEventURLHandler.h"

// "gitvelto://repository/<uuid>": an event to show the repository with that identifier, its one
// argument the UUID. Anything after the UUID, or a UUID that is not one, makes no event.
class VLVeltoShowRepositoryAppleEventURLHandler : public VLAppleEventURLHandler {
public:
    bool canHandleURL(const QUrl& url) const override;
    std::optional<VLAppleEvent> eventFromURL(const QUrl& url) const override;
    bool canHandleEventAction(qint64 action) const override;
    std::optional<QUrl> URLFromEvent(const VLAppleEvent& event) const override;
};
