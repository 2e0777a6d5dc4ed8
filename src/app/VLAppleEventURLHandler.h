#pragma once

#include "VLAppleEvent.h"

#include <QUrl>
#include <optional>

// Turns URLs of one kind into events, and optionally events back into URLs.
class VLAppleEventURLHandler {
public:
    virtual ~VLAppleEventURLHandler() = default;
    virtual bool canHandleURL(const QUrl& url) const = 0;
    // None when the URL does not make a valid event.
    virtual std::optional<VLAppleEvent> eventFromURL(const QUrl& url) const = 0;
    virtual bool canHandleEventAction(qint64 action) const = 0;
    virtual std::optional<QUrl> URLFromEvent(const VLAppleEvent&) const { return std::nullopt; }
};
