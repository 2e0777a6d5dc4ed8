#pragma once

#include "VLAppleEventURLHandler.h"

// "gitvelto://bookmarks" (nothing after the root): an event to show the repositories manager in a
// new window.
class VLVeltoShowBookmarksAppleEventURLHandler : public VLAppleEventURLHandler {
public:
    bool canHandleURL(const QUrl& url) const override;
    std::optional<VLAppleEvent> eventFromURL(const QUrl& url) const override;
    bool canHandleEventAction(qint64 action) const override;
    std::optional<QUrl> URLFromEvent(const VLAppleEvent& event) const override;
};
