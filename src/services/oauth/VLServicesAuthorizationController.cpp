/*
 * Drives one sign-in from the browser to the tokens. authorize() makes the state and PKCE verifier
 * and opens the page; the listener and the notification observer both end in
 * handleRedirectQuery(), which checks the query, spends the state and queues the token request.
 * The result returns through the main queue to finish(). A non-empty m_state means waiting for a
 * redirect and a set m_exchange means a running request, so cancel() has to clear both.
 */
#include "VLServicesAuthorizationController.h"

#include "Assert.h"
#include "KDRESTAPIRequest.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "VLServiceNotificationManager.h"
#include "VLServiceOAuthClient.h"

#include <QDesktopServices>
#include <QUrlQuery>

namespace {

// One queue for all controllers, made on first use.
OperationQueue& tokenQueue()
{
    static const auto queue = std::make_unique<OperationQueue>(QStringLiteral("Services.OAuthQueue"));
    return *queue;
}

// The count rules out extra items and the loop rules out missing or empty ones: code, state and
// extra are three items against two names, and code given twice has no state.
bool hasExactly(const QUrlQuery& query, std::initializer_list<const char*> names)
{
    const auto items = query.queryItems();
    if (items.size() != qsizetype(names.size()))
        return false;
    for (const char* name : names)
        if (query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded).isEmpty())
            return false;
    return true;
}

} // namespace

// The running token request; the worker keeps it alive, the controller only a weak hold on it.
struct VLServicesAuthorizationController::Exchange {
    KDRESTAPIRequest request;
};

VLServicesAuthorizationController::VLServicesAuthorizationController(VLServiceType serviceType,
                                                                     VLServiceOAuthSettings settings)
    : m_serviceType(serviceType)
    , m_settings(std::move(settings))
    , m_opener([](const QUrl& url) { return QDesktopServices::openUrl(url); })
    , m_clock([] { return std::chrono::steady_clock::now(); })
{
}

VLServicesAuthorizationController::~VLServicesAuthorizationController()
{
    cancel();
}

bool VLServicesAuthorizationController::authorize(ErrorPtr* error)
{
    VL_ASSERT_MAIN_THREAD();
    cancel();
    // Tokens of an earlier sign-in must not outlast the start of a new one.
    m_authorization.reset();
    m_state = VLServiceOAuthClient::makeState();
    m_codeVerifier = VLServiceOAuthClient::makeCodeVerifier();
    m_stateMadeAt = m_clock();
    // A listener that cannot start is no failure: the scheme redirect takes its place.
    if (m_usesLoopbackRedirect &&
        m_listener.start([this](const QUrlQuery& query) { return handleRedirectQuery(query); }))
        m_redirectURI = m_listener.redirectURI();
    else
        m_redirectURI = QUrl(QString::fromLatin1(SchemeRedirectURI));
    // Both ways back stay open: whichever brings this flow's state first ends the wait.
    m_servicesObserver.startObserving();
    const VLServiceOAuthClient client(m_settings);
    const QUrl url = client.makeAuthorizationURL(
        m_state, VLServiceOAuthClient::codeChallengeForCodeVerifier(m_codeVerifier), m_redirectURI);
    if (!m_opener(url)) {
        stopWaiting();
        setError(error, VLServiceOAuthClient::makeSettingsError(
                            QStringLiteral("The browser could not be opened on the sign-in page.")));
        return false;
    }
    return true;
}

// Repacks the notification as a query, so that it passes the same checks as a loopback redirect; a
// missing value becomes an empty item, which hasExactly() refuses.
void VLServicesAuthorizationController::serviceAccountDidAuthorize(const Notification& notification)
{
    QUrlQuery query;
    query.addQueryItem(
        QStringLiteral("code"),
        notification.userInfo
            .value(QString::fromLatin1(VLServiceAccountDidAuthorizeNotificationUserInfoAuthCodeKey))
            .toString());
    query.addQueryItem(
        QStringLiteral("state"),
        notification.userInfo
            .value(QString::fromLatin1(VLServiceAccountDidAuthorizeNotificationUserInfoStateKey))
            .toString());
    handleRedirectQuery(query);
}

void VLServicesAuthorizationController::cancel()
{
    stopWaiting();
    if (m_exchange)
        m_exchange->request.cancel();
    m_exchange.reset();
}

void VLServicesAuthorizationController::stopWaiting()
{
    m_listener.stop();
    m_servicesObserver.stopObserving();
    m_state.clear();
}

bool VLServicesAuthorizationController::isWaitingForRedirect() const
{
    return !m_state.isEmpty();
}

bool VLServicesAuthorizationController::isExchanging() const
{
    return m_exchange != nullptr;
}

bool VLServicesAuthorizationController::takesState(const QString& state) const
{
    // An empty m_state means no flow waits, and without the first test an empty state would match
    // it. An age of exactly StateLifetime still passes.
    return !m_state.isEmpty() && state == m_state && m_clock() - m_stateMadeAt <= StateLifetime;
}

bool VLServicesAuthorizationController::handleRedirectQuery(const QUrlQuery& query)
{
    VL_ASSERT_MAIN_THREAD();
    const auto value = [&](const char* name) {
        return query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
    };
    const bool granted = hasExactly(query, {"code", "state"});
    const bool denied =
        hasExactly(query, {"error", "state"}) || hasExactly(query, {"error", "error_description", "state"});
    if ((!granted && !denied) || !takesState(value("state")))
        return false;
    // Single use: the state is spent before anything else happens.
    const QString code = value("code");
    const QString verifier = m_codeVerifier;
    stopWaiting();
    if (denied) {
        // A refusal is reported at once, inside this call; without a description the second value
        // is empty.
        finish(std::nullopt,
               VLServiceOAuthClient::makeDeniedError(value("error"), value("error_description")));
        return true;
    }
    auto exchange = std::make_shared<Exchange>();
    m_exchange = exchange;
    VLServiceOAuthSettings settings = m_settings;
    const VLServiceType type = m_serviceType;
    const QUrl redirectURI = m_redirectURI;
    // The worker uses copies, since a new authorize() may change the members meanwhile; it passes
    // this on without using it.
    tokenQueue().performBlock([this, exchange, running = std::weak_ptr<Exchange>(exchange), settings, type,
                               code, verifier, redirectURI]() mutable {
        // A secret the user has just given comes with the settings.
        if (settings.clientSecret.isEmpty())
            settings.loadClientSecret(type);
        ErrorPtr error;
        const auto authorization = VLServiceOAuthClient(settings).getAccessTokenForAuthCode(
            code, verifier, redirectURI, exchange->request, &error);
        // The worker gives up its share here, which leaves m_exchange as the one owner and lets
        // running expire when the controller drops it.
        exchange.reset();
        // The controller is reached only while this exchange is still its own: cancel, a new
        // flow or the controller's end drop it first.
        MainQueue::async([this, running, authorization, error] {
            if (running.expired())
                return;
            // Cleared first, so that the completion handler finds the exchange over and may start
            // a new flow.
            m_exchange.reset();
            finish(authorization, error);
        });
    });
    return true;
}

void VLServicesAuthorizationController::finish(
    const std::optional<VLServiceOAuthAuthorization>& authorization, const ErrorPtr& error)
{
    // Neither tokens nor error is how a cancelled request ends, and nobody is told.
    if (!authorization && !error)
        return;
    if (!error)
        m_authorization = authorization;
    if (m_completionHandler)
        m_completionHandler(error ? std::nullopt : authorization, error);
}
