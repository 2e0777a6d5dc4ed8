#pragma once

#include "VLAppleEventURLHandler.h"

// "gitvelto://authorizedServiceAccount?code=<code>&state=<state>", the redirect of a browser
// sign-in when no listener on this machine took it: an event with the code and the state. Any
// other query (one item missing or empty, a third one) is no event.
class VLVeltoServiceAccountAuthorizationAppleEventURLHandler : public VLAppleEventURLHandler {
public:
    bool canHandleURL(const QUrl& url) const override;
    std::optional<VLAppleEvent> eventFromURL(const QUrl& url) const override;
    bool canHandleEventAction(qint64 action) const override;
};
