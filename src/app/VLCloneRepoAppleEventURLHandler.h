#pragma once

#include "VLAppleEventURLHandler.h"

inline constexpr char VLApplicationURLScheme[] = "gitvelto";

// "gitvelto://openRepo/<remote URL>", and the same under the schemes "x-github-client" and
// "github-mac" that hosting websites use for their "open in desktop" links, and Velto's own
// "gitvelto://cloneRepo?cloneUrl=<percent-encoded remote URL>": an event to clone the remote. Only remote URLs of the network transports are accepted, never a local path or one of
// Git's command-running transports ("ext::").
class VLCloneRepoAppleEventURLHandler : public VLAppleEventURLHandler {
public:
    bool canHandleURL(const QUrl& url) const override;
    std::optional<VLAppleEvent> eventFromURL(const QUrl& url) const override;
    bool canHandleEventAction(qint64 action) const override;
    std::optional<QUrl> URLFromEvent(const VLAppleEvent& event) const override;

    static bool isAcceptableRemoteURL(const QUrl& url);
};
