#pragma once

#include "Error.h"
#include "VLServiceEnumerations.h"
#include "VLServiceOAuthAuthorization.h"
#include "VLServiceOAuthRedirectListener.h"
#include "VLServiceOAuthSettings.h"
#include "VLServicesObserver.h"
#include "VLServicesObserving.h"

#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// One browser sign-in to a service, straight to its own OAuth endpoints: the authorize page opens
// in the browser with a fresh state (128 random bits, good for one redirect within ten minutes)
// and a PKCE S256 challenge; the redirect comes back to a one-shot listener on 127.0.0.1, else as
// "gitvelto://authorizedServiceAccount" through the application's URL handler; only a redirect
// bearing the running state reaches the token exchange, any other leaves the wait as it was.
// Main thread; the exchange runs on a worker and reports on the main thread, unless the flow was
// cancelled, started again or the controller went.
class VLServicesAuthorizationController : private VLServicesObserving {
public:
    using URLOpener = std::function<bool(const QUrl& url)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // An authorization or an error; neither for a cancelled exchange.
    using CompletionHandler = std::function<void(
        const std::optional<VLServiceOAuthAuthorization>& authorization, const ErrorPtr& error)>;
    static constexpr std::chrono::minutes StateLifetime{10};
    static constexpr char SchemeRedirectURI[] = "gitvelto://authorizedServiceAccount";

    VLServicesAuthorizationController(VLServiceType serviceType, VLServiceOAuthSettings settings);
    ~VLServicesAuthorizationController();
    VLServicesAuthorizationController(const VLServicesAuthorizationController&) = delete;
    VLServicesAuthorizationController& operator=(const VLServicesAuthorizationController&) = delete;

    // The browser by default; a test opens nothing and reads the URL.
    void setURLOpener(URLOpener opener) { m_opener = std::move(opener); }
    void setClock(Clock clock) { m_clock = std::move(clock); }
    void setCompletionHandler(CompletionHandler handler) { m_completionHandler = std::move(handler); }
    // For a test: the scheme redirect instead of the listener.
    void setUsesLoopbackRedirect(bool uses) { m_usesLoopbackRedirect = uses; }

    // Starts over with a new state; false (and the error) when the browser could not be asked.
    bool authorize(ErrorPtr* error);
    void cancel();
    bool isWaitingForRedirect() const;
    bool isExchanging() const;
    const std::optional<VLServiceOAuthAuthorization>& authorization() const { return m_authorization; }
    QUrl redirectURI() const { return m_redirectURI; }

    // A redirect's query: "code" and "state", or "error" (with "error_description") and "state";
    // nothing else. True when it was this flow's and ended the wait.
    bool handleRedirectQuery(const QUrlQuery& query);

private:
    struct Exchange;
    void serviceAccountDidAuthorize(const Notification& notification) override;
    bool takesState(const QString& state) const;
    void finish(const std::optional<VLServiceOAuthAuthorization>& authorization, const ErrorPtr& error);
    void stopWaiting();

    VLServiceType m_serviceType;
    VLServiceOAuthSettings m_settings;
    URLOpener m_opener;
    Clock m_clock;
    CompletionHandler m_completionHandler;
    bool m_usesLoopbackRedirect = true;

    VLServiceOAuthRedirectListener m_listener;
    VLServicesObserver m_servicesObserver{this};
    QString m_state;
    QString m_codeVerifier;
    QUrl m_redirectURI;
    std::chrono::steady_clock::time_point m_stateMadeAt;
    std::shared_ptr<Exchange> m_exchange;
    std::optional<VLServiceOAuthAuthorization> m_authorization;
};
