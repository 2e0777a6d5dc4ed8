/*
 * Exercises the sign-in controller and the OAuth client against local HTTP servers, with no
 * browser. In the controller tests Flow stands in for the browser and records the authorize URL,
 * while OAuthServer plays the service and releases tokens only for the right code and PKCE proof.
 * The test then sends the redirect itself, over HTTP or as a notification, and pumps the main
 * queue until the completion handler has filled Outcome. The client test skips the controller and
 * calls both token requests directly, one canned answer at a time.
 */
#include "ErrorDescription.h"
#include "KDRESTAPIRequest.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "VLServiceNotificationManager.h"
#include "VLServiceOAuthClient.h"
#include "VLServicesAuthorizationController.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <mutex>

namespace {

QString item(const QUrl& url, const char* name)
{
    return QUrlQuery(url).queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
}

// The browser's part: a GET of the redirect, answered by the listener; the HTTP status, or 0
// when nothing listens.
int followRedirect(const QUrl& url)
{
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    // The controller's redirect handler runs on the main thread, so the wait has to pump its
    // queue; blocking here would hold up the answer it waits for.
    pumpMainQueueUntil([&] { return reply->isFinished(); });
    // Without an answer the attribute is unset and converts to 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    delete reply;
    return status;
}

// The service's OAuth server: it remembers the PKCE challenge of the authorize page it was
// sent to and gives tokens for the code only to the verifier that matches it.
class OAuthServer {
public:
    OAuthServer()
        : server([this](const LoopbackHTTPServer::Request& request) { return answer(request); })
    {
    }

    VLServiceOAuthSettings settings() const
    {
        VLServiceOAuthSettings settings;
        settings.authorizeURL = QUrl(server.url().toString() + QStringLiteral("/authorize"));
        // The address has a query of its own, to show that the client keeps it.
        settings.tokenURL = QUrl(server.url().toString() + QStringLiteral("/token?tenant=common"));
        settings.clientID = QStringLiteral("the-client");
        settings.scopes = {QStringLiteral("repo"), QStringLiteral("read:user")};
        return settings;
    }
    // Where the opener was sent; the challenge is what the token request must prove.
    void openedAuthorizePage(const QUrl& url)
    {
        const std::lock_guard lock(mutex);
        challenge = item(url, "code_challenge");
    }
    QUrlQuery tokenRequest(int index) const
    {
        return QUrlQuery(QString::fromUtf8(server.requests().value(index).body));
    }

    // Plays the token endpoint. It derives the S256 challenge from the verifier it is sent and
    // compares it with the one from the authorize page, so a code alone buys nothing.
    LoopbackHTTPServer::Reply answer(const LoopbackHTTPServer::Request& request)
    {
        if (!request.target.startsWith("/token"))
            return {404, {}};
        const QUrlQuery form(QString::fromUtf8(request.body));
        const QString verifier = form.queryItemValue(QStringLiteral("code_verifier"), QUrl::FullyDecoded);
        // Base64url without padding, as PKCE asks: the 32 bytes of the hash become 43 characters.
        const QString proof = QString::fromLatin1(
            QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        const std::lock_guard lock(mutex);
        // The third value leaves the request open without an answer, which keeps the exchange
        // running.
        if (silent)
            return {200, {}, true};
        if (form.queryItemValue(QStringLiteral("code")) != QLatin1String("the-code") || proof != challenge)
            return {400, R"({"error":"invalid_grant"})"};
        return {200, R"({"access_token":"new-access","refresh_token":"new-refresh","expires_in":7200})"};
    }

    mutable std::mutex mutex;
    QString challenge;
    bool silent = false;
    // Last, so that the mutex and the fields its handler reads exist before it starts and outlive
    // it.
    LoopbackHTTPServer server;
};

struct Outcome {
    int calls = 0;
    std::optional<VLServiceOAuthAuthorization> authorization;
    ErrorPtr error;
};

// A controller whose browser only records the authorize URL.
struct Flow {
    // The callbacks hold references to the server and to this object, so the server must outlive
    // the flow and the flow must stay where it is.
    explicit Flow(OAuthServer& server, VLServiceType type = VLServiceType::GitLab)
        : controller(type, server.settings())
    {
        controller.setURLOpener([&server, this](const QUrl& url) {
            opened = url;
            server.openedAuthorizePage(url);
            return true;
        });
        controller.setClock([this] { return now; });
        controller.setCompletionHandler([this](const auto& authorization, const ErrorPtr& error) {
            ++outcome.calls;
            outcome.authorization = authorization;
            outcome.error = error;
        });
    }
    // The redirect the service would send the browser to, with these query items.
    QUrl redirect(const QList<std::pair<QString, QString>>& items) const
    {
        // Taken from the recorded URL, so it carries the port the listener really got.
        QUrl url(item(opened, "redirect_uri"));
        QUrlQuery query;
        for (const auto& [name, value] : items)
            query.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
        url.setQuery(query);
        return url;
    }
    QString state() const { return item(opened, "state"); }

    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    QUrl opened;
    Outcome outcome;
    // Last, so that it goes first: its callbacks write to the members above.
    VLServicesAuthorizationController controller;
};

} // namespace

// The authorize page gets the client, scopes, a 128-bit state and an S256 challenge; the redirect
// comes back to the one-shot listener, where only the running state with exactly code and state
// reaches the token exchange, which proves the PKCE verifier to the server.
TEST(VLServicesAuthorizationController, signsInThroughTheLoopbackRedirectWithPKCEAndOneUseState)
{
    OAuthServer server;
    Flow flow(server);
    ErrorPtr error;
    ASSERT_TRUE(flow.controller.authorize(&error)) << describe(error);
    EXPECT_TRUE(
        flow.opened.toString().startsWith(server.server.url().toString() + QStringLiteral("/authorize?")));
    EXPECT_EQ(item(flow.opened, "response_type"), QStringLiteral("code"));
    EXPECT_EQ(item(flow.opened, "client_id"), QStringLiteral("the-client"));
    EXPECT_EQ(item(flow.opened, "scope"), QStringLiteral("repo read:user"));
    EXPECT_EQ(item(flow.opened, "code_challenge_method"), QStringLiteral("S256"));
    EXPECT_EQ(QByteArray::fromBase64(flow.state().toLatin1(), QByteArray::Base64UrlEncoding).size(), 16);
    const QUrl redirectURI(item(flow.opened, "redirect_uri"));
    EXPECT_EQ(redirectURI.host(), QStringLiteral("127.0.0.1"));
    EXPECT_NE(redirectURI.port(), 0);

    const QString state = flow.state();
    // Each row fails one test: a state of another flow, no state, no code, an empty code, and
    // three items where two are allowed. Only the first has the right shape and gets as far as the
    // state comparison.
    const QList<QList<std::pair<QString, QString>>> refused{
        {{"code", "the-code"}, {"state", "someone-else"}},
        {{"code", "the-code"}},
        {{"state", state}},
        {{"code", ""}, {"state", state}},
        {{"code", "the-code"}, {"state", state}, {"extra", "1"}},
    };
    for (const auto& items : refused) {
        // handleRedirectQuery() returned false, which the listener answers with 400 before it goes
        // on listening.
        EXPECT_EQ(followRedirect(flow.redirect(items)), 400);
        EXPECT_TRUE(flow.controller.isWaitingForRedirect()) << "a wrong redirect leaves the wait as it was";
    }
    EXPECT_TRUE(server.server.requests().isEmpty()) << "nothing but the right state reaches the exchange";

    // The order of the two items does not matter. The 200 says only that the redirect was taken;
    // the tokens come later by way of the main queue.
    EXPECT_EQ(followRedirect(flow.redirect({{"state", state}, {"code", "the-code"}})), 200);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return flow.outcome.calls > 0; }));
    ASSERT_TRUE(flow.outcome.authorization) << describe(flow.outcome.error);
    EXPECT_EQ(flow.outcome.authorization->accessToken, QStringLiteral("new-access"));
    EXPECT_EQ(flow.outcome.authorization->refreshToken, QStringLiteral("new-refresh"));
    EXPECT_EQ(flow.outcome.authorization->expiresIn, std::chrono::seconds(7200));
    EXPECT_EQ(flow.controller.authorization()->accessToken, QStringLiteral("new-access"));

    ASSERT_EQ(server.server.requests().size(), 1);
    // The query of the token address stays on the URL, while the fields of the grant travel in the
    // body.
    EXPECT_EQ(server.server.requests().first().target, "/token?tenant=common");
    const QUrlQuery sent = server.tokenRequest(0);
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("grant_type")), QStringLiteral("authorization_code"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("client_id")), QStringLiteral("the-client"));
    EXPECT_EQ(QUrl(sent.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)), redirectURI);
    // An empty secret is left out altogether, not sent as an empty field.
    EXPECT_FALSE(sent.hasQueryItem(QStringLiteral("client_secret")));

    EXPECT_FALSE(flow.controller.isWaitingForRedirect());
    EXPECT_EQ(followRedirect(flow.redirect({{"code", "the-code"}, {"state", state}})), 0)
        << "the listener is gone after its one redirect";
    EXPECT_EQ(flow.outcome.calls, 1);
}

// Without a listener the redirect is "gitvelto://authorizedServiceAccount", whose URL handler
// posts the code and state: two flows waiting at once each take only their own; a state older
// than ten minutes, or one spent already, is refused; a service's refusal on the redirect ends
// the flow with its reason; a cancelled exchange reports nothing.
TEST(VLServicesAuthorizationController, takesTheSchemeRedirectOfItsOwnFreshStateOnly)
{
    OAuthServer server;
    Flow first(server);
    Flow second(server);
    for (Flow* flow : {&first, &second}) {
        flow->controller.setUsesLoopbackRedirect(false);
        ASSERT_TRUE(flow->controller.authorize(nullptr));
        // A host is case-blind: the URL's own spelling is lower case.
        EXPECT_EQ(item(flow->opened, "redirect_uri"), QStringLiteral("gitvelto://authorizedserviceaccount"));
    }
    EXPECT_NE(first.state(), second.state());
    const QString firstState = first.state();
    // The server remembers one challenge, by now that of the second flow. Without the first one
    // put back, the first verifier would not match and the exchange would be refused.
    server.openedAuthorizePage(first.opened);
    const auto& notifications = VLServiceNotificationManager::sharedManager();
    // Both controllers observe the notification; the second sees a state that is not its own and
    // goes on waiting.
    notifications.postServiceAccountDidAuthorizeNotificationWithAuthCode(QStringLiteral("the-code"),
                                                                         firstState);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return first.outcome.calls > 0; }));
    EXPECT_TRUE(first.outcome.authorization) << describe(first.outcome.error);
    EXPECT_TRUE(second.controller.isWaitingForRedirect());
    EXPECT_EQ(server.server.requests().size(), 1);

    // The first flow has stopped observing and cleared its state; to the second this state is
    // still foreign.
    notifications.postServiceAccountDidAuthorizeNotificationWithAuthCode(QStringLiteral("the-code"),
                                                                         firstState);
    drainMainQueue();
    EXPECT_EQ(first.outcome.calls, 1) << "a state is good for one redirect";

    // Ten minutes and one second, or 601 seconds, against a limit of 600 that still counts as
    // fresh. Only the second flow's clock moves.
    second.now += VLServicesAuthorizationController::StateLifetime + std::chrono::seconds(1);
    notifications.postServiceAccountDidAuthorizeNotificationWithAuthCode(QStringLiteral("the-code"),
                                                                         second.state());
    drainMainQueue();
    EXPECT_EQ(second.outcome.calls, 0);
    EXPECT_EQ(server.server.requests().size(), 1) << "an old state never reaches the exchange";

    // The refused state left the flow waiting; starting over takes a new state and dates it by the
    // moved clock, so its age is zero again.
    ASSERT_TRUE(second.controller.authorize(nullptr));
    QUrlQuery denial;
    denial.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
    denial.addQueryItem(QStringLiteral("error_description"), QStringLiteral("The user declined."));
    denial.addQueryItem(QStringLiteral("state"), second.state());
    // Handed over directly, because the notification carries only a code and a state. The refusal
    // is reported inside the call, so no pumping is needed before the count is read.
    EXPECT_TRUE(second.controller.handleRedirectQuery(denial));
    ASSERT_EQ(second.outcome.calls, 1);
    ASSERT_TRUE(second.outcome.error);
    EXPECT_EQ(second.outcome.error->localizedFailureReason(), QStringLiteral("The user declined."));

    {
        const std::lock_guard lock(server.mutex);
        server.silent = true;
    }
    ASSERT_TRUE(second.controller.authorize(nullptr));
    server.openedAuthorizePage(second.opened);
    notifications.postServiceAccountDidAuthorizeNotificationWithAuthCode(QStringLiteral("the-code"),
                                                                         second.state());
    // One request from the first flow and this one, which is recorded although it gets no answer.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return server.server.requests().size() == 2; }));
    EXPECT_TRUE(second.controller.isExchanging());
    second.controller.cancel();
    // The refusal before has already counted 1, so a report from the cancelled exchange would make
    // 2. The wait is expected to run out.
    EXPECT_FALSE(pumpMainQueueUntil([&] { return second.outcome.calls > 1; }, 500));
}

// What the token endpoint answers becomes tokens or the one error of its request, the
// underlying fault kept where there is one.
TEST(VLServiceOAuthClient, turnsEachAnswerOfTheTokenEndpointIntoTokensOrItsRequestsError)
{
    // refreshing picks which of the two client calls is made, and with it the error text expected.
    // refreshToken is compared only when tokens come back; underlying says whether the error must
    // wrap a lower one.
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        bool refreshing;
        bool authorized;
        const char* refreshToken;
        bool underlying;
    };
    // A missing refresh token is no failure and comes back empty; a missing access token is one,
    // even with status 200. Only the body that is not JSON has a lower fault to keep: the array
    // parses but is no object, and a refusal is an answer in itself.
    const QList<Case> cases{
        {"both tokens", 200, R"({"access_token":"a","refresh_token":"r","expires_in":60})", false, true, "r",
         false},
        {"no new refresh token", 200, R"({"access_token":"a"})", true, true, "", false},
        {"no access token", 200, R"({"token_type":"bearer"})", false, false, "", false},
        {"not JSON", 200, "access_token=a", false, false, "", true},
        {"an array", 200, R"([{"access_token":"a"}])", true, false, "", false},
        {"refused", 401, R"({"error":"invalid_client"})", false, false, "", false},
        {"refresh refused", 400, R"({"error":"invalid_grant"})", true, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request&) {
            return LoopbackHTTPServer::Reply{c.status, c.body};
        });
        VLServiceOAuthSettings settings;
        settings.tokenURL = server.url();
        settings.clientID = QStringLiteral("id");
        settings.clientSecret = QStringLiteral("shh");
        const VLServiceOAuthClient client(settings);
        KDRESTAPIRequest request;
        ErrorPtr error;
        const auto authorization =
            c.refreshing ? client.refreshAccessTokenWithRefreshToken(QStringLiteral("old"), request, &error)
                         : client.getAccessTokenForAuthCode(QStringLiteral("c"), QStringLiteral("v"),
                                                            QUrl(QStringLiteral("http://127.0.0.1:1/cb")),
                                                            request, &error);
        EXPECT_EQ(authorization.has_value(), c.authorized);
        EXPECT_EQ(error == nullptr, c.authorized);
        if (authorization) {
            EXPECT_EQ(authorization->refreshToken, QLatin1String(c.refreshToken));
        }
        if (error) {
            // Domain and code are the same for both requests; the description tells them apart.
            EXPECT_EQ(error->domain(), QStringLiteral("VLServiceErrorDomain"));
            EXPECT_EQ(error->code(), 1);
            EXPECT_EQ(error->localizedDescription(),
                      c.refreshing ? QStringLiteral("Failed to refresh OAuth Access Token")
                                   : QStringLiteral("Failed to retrieve OAuth Access Token"));
            EXPECT_EQ(error->underlyingError() != nullptr, c.underlying);
        }
        const QUrlQuery sent(QString::fromUtf8(server.requests().value(0).body));
        EXPECT_EQ(sent.queryItemValue(QStringLiteral("client_secret")), QStringLiteral("shh"));
        EXPECT_EQ(sent.queryItemValue(c.refreshing ? QStringLiteral("refresh_token")
                                                   : QStringLiteral("code_verifier")),
                  c.refreshing ? QStringLiteral("old") : QStringLiteral("v"));
    }

    VLServiceOAuthSettings closed;
    // Nothing is expected to listen on this port, so the connection itself fails and no HTTP
    // answer exists.
    closed.tokenURL = QUrl(QStringLiteral("http://127.0.0.1:1/token"));
    closed.clientID = QStringLiteral("id");
    KDRESTAPIRequest request;
    ErrorPtr error;
    EXPECT_FALSE(VLServiceOAuthClient(closed).refreshAccessTokenWithRefreshToken(QStringLiteral("r"), request,
                                                                                 &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedFailureReason(),
              QStringLiteral("Couldn't refresh OAuth access token. Please try again later."));
    EXPECT_TRUE(error->underlyingError()) << "the transport failure stays underneath";
    // Cancelling sticks to the request object, so the next call with it ends without tokens or
    // error. The refresh operation and the controller's finish() both take that pair as a quiet
    // end.
    request.cancel();
    error.reset();
    EXPECT_FALSE(VLServiceOAuthClient(closed).refreshAccessTokenWithRefreshToken(QStringLiteral("r"), request,
                                                                                 &error));
    EXPECT_FALSE(error) << "a cancelled request reports nothing";
}
