#include "KDKeychain.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "RecordingURLOpener.h"
#include "ServicesKeyring.h"
#include "UserDefaults.h"
#include "VLService.h"
#include "VLServiceOAuthSettings.h"
#include "VLServicesAccountFormController.h"
#include "VLServicesAccountFormControllerDelegate.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <mutex>

namespace {

using Type = VLServiceType;
using Form = VLServicesAccountFormController;

// Fully decoded because redirect_uri is itself an address, percent-encoded inside the page's
// query. A name the query lacks gives an empty string.
QString item(const QUrl& url, const char* name)
{
    return QUrlQuery(url).queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
}

// The service's token endpoint (RFC 6749 §4.1.3 with RFC 7636's PKCE): the code it issued is
// exchanged only together with the verifier of the challenge the authorize page was sent.
class OAuthServer {
public:
    OAuthServer()
        : server([this](const LoopbackHTTPServer::Request& request) { return answer(request); })
    {
    }
    // The service's addresses here; its application too unless the user is to give it.
    void configure(Type type, bool withApplication = true) const
    {
        // The defaults key is built from the type and the name, so configuring one service leaves
        // the settings of the others alone.
        const auto set = [type](const char* name, const QVariant& value) {
            UserDefaults::standardUserDefaults().setValue(
                VLServiceOAuthSettings::userDefaultsKey(type, QString::fromLatin1(name)), value);
        };
        set("authorizeURL", server.url().toString() + QStringLiteral("/authorize"));
        set("tokenURL", server.url().toString() + QStringLiteral("/token"));
        // Without this ID the form has no application to sign in with and has to ask the user for
        // one.
        if (withApplication)
            set("clientID", QStringLiteral("velto-test"));
    }
    // Call this after the page was opened and before its redirect is followed. Until then the
    // challenge is empty, which no proof equals, and the exchange is refused.
    void setChallenge(const QString& value)
    {
        const std::lock_guard lock(mutex);
        challenge = value;
    }
    LoopbackHTTPServer::Reply answer(const LoopbackHTTPServer::Request& request)
    {
        // The authorize address gets a 404 as well: the tests read that page's query from the
        // recorder and never load it.
        if (!request.target.startsWith("/token"))
            return {404, {}};
        const QUrlQuery form(QString::fromUtf8(request.body));
        const QByteArray verifier = form.queryItemValue(QStringLiteral("code_verifier")).toLatin1();
        // The S256 transform: the 32-byte digest gives 44 base64 characters with one padding sign,
        // so 43 remain here. Keeping the padding or the standard alphabet would make the
        // comparison with the challenge fail.
        const QString proof = QString::fromLatin1(
            QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        const std::lock_guard lock(mutex);
        // A wrong code and a wrong verifier get the same refusal, and neither leaves an entry in
        // clientSecrets, so that list counts granted exchanges.
        if (form.queryItemValue(QStringLiteral("code")) != QLatin1String("the-code") || proof != challenge)
            return {400, R"({"error":"invalid_grant"})"};
        // A request without a secret still adds an entry, an empty string. That is how the GitLab
        // round can tell "asked once, without a secret" from "never asked".
        clientSecrets.append(form.queryItemValue(QStringLiteral("client_secret")));
        return {200,
                R"({"access_token":"oauth-access","refresh_token":"oauth-refresh","token_type":"bearer"})"};
    }

    LoopbackHTTPServer server;
    std::mutex mutex;
    QString challenge;
    QStringList clientSecrets; // as the token requests sent them
};

// The browser's part: the authorize page sends the user back to the redirect address.
int followRedirect(const QUrl& authorizePage, const QString& state)
{
    // The address comes from the page and not from a constant, so the request goes wherever the
    // form said it listens.
    QUrl redirect(item(authorizePage, "redirect_uri"));
    redirect.setQuery(QStringLiteral("code=the-code&state=") + state);
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(redirect));
    // The wait has to pump the main queue, since blocking here would also stop the work that
    // finishes the reply.
    pumpMainQueueUntil([&] { return reply->isFinished(); });
    // When no HTTP answer came, the attribute is invalid and the status is 0, which differs from
    // both the 200 and the 400 the tests expect.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    delete reply;
    return status;
}

// Turns each delegate call into one string, in order of arrival, so a single comparison checks
// what was reported and that nothing else was. An error is recorded by its text, which then shows
// up in the failed comparison.
class Outcome : public VLServicesAccountFormControllerDelegate {
public:
    void accountControllerDidValidateCredentials(Form&) override { events << QStringLiteral("valid"); }
    void accountControllerDidAuthorize(Form&) override { events << QStringLiteral("authorized"); }
    void accountControllerDidFailWithError(Form&, const ErrorPtr& error) override
    {
        events << error->localizedDescription();
    }
    void accountControllerNeedsAuthenticationCode(Form&) override { events << QStringLiteral("code"); }
    QStringList events;
};

// For the tests that run without a keyring. The separate fixture name keeps them out of the filter
// that the private bus run uses.
class BrowserSignIn : public ModelFixture {};

// With the keyring of a private session bus.
class BrowserSignInKeyring : public ModelFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first; a skip raised after it in SetUp keeps the test body from
        // running.
        ModelFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
    }
};

} // namespace

// The OAuth types sign in straight at the service: the browser gets the authorize page, the
// redirect with the form's own state brings the code, and the tokens land where the type keeps them.
TEST_F(BrowserSignIn, theRedirectWithTheFormsStateGivesTheTokens)
{
    // The number is the form's value for the browser method of that type. It differs between
    // services: 2 for GitLab, 3 for the others.
    const QList<std::pair<Type, qint64>> table = {
        {Type::Bitbucket, 3}, {Type::GitLab, 2}, {Type::AzureDevOps, 3}, {Type::GitHub, 3}};
    for (const auto& [type, method] : table) {
        // Server, recorder, form and delegate are new in each round, so openedURLs().first() is
        // this type's page and no challenge is left over from the round before.
        OAuthServer oauth;
        oauth.configure(type);
        RecordingURLOpener browser;
        const auto form = Form::accountControllerWithServiceType(type);
        form->accountName = QStringLiteral("acme");
        form->username = QStringLiteral("ann");
        form->password = QStringLiteral("pw");
        form->authenticationMethodValue = method;
        ASSERT_TRUE(form->isAuthenticationMethodAvailable(method)) << int(type);
        ASSERT_TRUE(form->needsAuthorization()) << int(type);
        Outcome outcome;
        form->setDelegate(&outcome);
        form->authorize();
        // The page may open after authorize() has returned, so its address is read once the
        // recorder holds one.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !browser.openedURLs().isEmpty(); })) << int(type);
        const QUrl page = browser.openedURLs().first();
        oauth.setChallenge(item(page, "code_challenge"));
        // The refusal must not end the sign-in: the same page is used again below with its own
        // state and has to succeed.
        EXPECT_EQ(followRedirect(page, QStringLiteral("another-state")), 400) << "a foreign state is refused";
        EXPECT_TRUE(outcome.events.isEmpty());
        EXPECT_EQ(followRedirect(page, item(page, "state")), 200);
        // The 200 answers the browser's request; the tokens come from a further request to the
        // token endpoint, so the event is awaited separately.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !outcome.events.isEmpty(); })) << int(type);
        EXPECT_EQ(outcome.events, QStringList{QStringLiteral("authorized")}) << int(type);
        EXPECT_FALSE(form->needsAuthorization()) << int(type);
        const auto credentials = form->serviceAccountCredentials();
        EXPECT_EQ(credentials.accessToken, QStringLiteral("oauth-access")) << int(type);
        EXPECT_EQ(credentials.refreshToken, QStringLiteral("oauth-refresh")) << int(type);
        // The delegate was declared after the form and is destroyed before it, so the form must
        // let go of it here.
        form->setDelegate(nullptr);
    }
}

TEST_F(BrowserSignIn, aCancelledSignInReportsNothingAndWithoutAnApplicationTheMethodIsOff)
{
    OAuthServer oauth;
    oauth.configure(Type::Bitbucket);
    RecordingURLOpener browser;
    auto form = Form::accountControllerWithServiceType(Type::Bitbucket);
    form->username = QStringLiteral("ann");
    Outcome outcome;
    form->setDelegate(&outcome);
    form->authorize();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !browser.openedURLs().isEmpty(); }));
    const QUrl page = browser.openedURLs().first();
    oauth.setChallenge(item(page, "code_challenge"));
    // Cancelled while the page is open, so the redirect that follows is otherwise valid: right
    // code, right state, matching challenge.
    form->cancel();
    // The status is not checked, as the test is about what the form reports and not about what the
    // browser sees.
    followRedirect(page, item(page, "state"));
    // Lets work that is still queued run first; otherwise a late report would go unnoticed by the
    // check below.
    drainMainQueue();
    EXPECT_TRUE(outcome.events.isEmpty());
    EXPECT_TRUE(form->needsAuthorization());

    // GitLab has no OAuth application in these settings: its form starts on the token.
    form = Form::accountControllerWithServiceType(Type::GitLab);
    QString hint;
    // Method 2 is GitLab's browser sign-in, as in the table of the test above. Only Bitbucket was
    // configured here.
    EXPECT_FALSE(form->isAuthenticationMethodAvailable(2, &hint));
    EXPECT_FALSE(hint.isEmpty());
    EXPECT_EQ(form->authenticationMethod(), 1);
    form = Form::accountControllerWithServiceType(Type::AzureDevOps);
    EXPECT_EQ(form->authenticationMethod(), 2) << "the personal access token, the first method it can offer";
}

TEST(BrowserSignInKeyringSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    // The dot in the filter ends the fixture's name, so this suite's own test does not match and
    // cannot start itself again. The output of the run is printed if it fails.
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("BrowserSignInKeyring.*"), &output))
        << output.constData();
}

// Without an OAuth application the form takes the one the user gives: its client ID, and its
// secret where the service needs one. A sign-in that served keeps the ID in the settings and the
// secret in the keyring, and the type needs them no more; one that was cancelled keeps nothing.
TEST_F(BrowserSignInKeyring, theApplicationTheUserGivesIsKeptOnceItsSignInServed)
{
    const QList<std::pair<Type, qint64>> table = {{Type::GitHub, 3}, {Type::GitLab, 2}};
    for (const auto& [type, method] : table) {
        OAuthServer oauth;
        // The addresses are set but no client ID, which is the state in which the form asks for an
        // application.
        oauth.configure(type, false);
        RecordingURLOpener browser;
        auto form = Form::accountControllerWithServiceType(type);
        ASSERT_TRUE(form->needsOAuthClientSettings()) << int(type);
        EXPECT_EQ(form->needsOAuthClientSecret(), type == Type::GitHub);
        EXPECT_FALSE(form->isAuthenticationMethodAvailable(method)) << int(type);
        // The blanks around the ID are deliberate: the authorize page and the kept settings are
        // both expected to hold "typed-id" without them.
        form->oauthClientID = QStringLiteral(" typed-id ");
        QString hint;
        // The ID alone is enough for GitLab. GitHub stays unavailable until the secret is given
        // too, and the hint has to name it.
        EXPECT_EQ(form->isAuthenticationMethodAvailable(method, &hint), type == Type::GitLab) << int(type);
        if (type == Type::GitHub) {
            EXPECT_TRUE(hint.contains(QStringLiteral("client secret"))) << hint.toStdString();
            form->oauthClientSecret = QStringLiteral("typed-secret");
            EXPECT_TRUE(form->isAuthenticationMethodAvailable(method));
        }
        form->username = QStringLiteral("ann");
        form->authenticationMethodValue = method;
        Outcome outcome;
        form->setDelegate(&outcome);

        form->authorize();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return browser.openedURLs().size() == 1; })) << int(type);
        // Cancelled after the page opened, when the typed ID and secret are already in use but
        // have not yet proved to work.
        form->cancel();
        EXPECT_TRUE(form->needsOAuthClientSettings()) << "a cancelled sign-in keeps nothing";

        form->authorize();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return browser.openedURLs().size() == 2; })) << int(type);
        // The recorder still holds the cancelled attempt's page first. The challenge and state
        // have to come from the second page, which belongs to the running sign-in.
        const QUrl page = browser.openedURLs().last();
        EXPECT_EQ(item(page, "client_id"), QStringLiteral("typed-id"));
        oauth.setChallenge(item(page, "code_challenge"));
        EXPECT_EQ(followRedirect(page, item(page, "state")), 200);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !outcome.events.isEmpty(); })) << int(type);
        EXPECT_EQ(outcome.events, QStringList{QStringLiteral("authorized")}) << int(type);
        // Exactly one entry, so the cancelled attempt exchanged nothing: "typed-secret" for
        // GitHub, an empty string for GitLab.
        EXPECT_EQ(oauth.clientSecrets,
                  QStringList{type == Type::GitHub ? QStringLiteral("typed-secret") : QString()});
        form->setDelegate(nullptr);

        EXPECT_FALSE(form->needsOAuthClientSettings()) << int(type);
        // No client ID is passed in, so the one found must be the one the sign-in stored.
        const auto settings = VLServiceOAuthSettings::settingsForServiceType(type, nullptr);
        ASSERT_TRUE(settings) << int(type);
        EXPECT_EQ(settings->clientID, QStringLiteral("typed-id"));
        if (type == Type::GitHub) {
            const auto kept = [&] {
                return KDKeychain::genericPassword(
                    QString::fromLatin1(VLServiceOAuthSettings::ClientSecretKeychainService),
                    VLService::identifierForServiceType(type), nullptr);
            };
            // Polled, because the event may arrive before the secret can be read back from the
            // keyring.
            ASSERT_TRUE(pumpMainQueueUntil([&] { return kept().has_value(); }));
            EXPECT_EQ(kept(), QByteArray("typed-secret"));
        }
        // A new form has none of the typed values, so its answer rests on what was stored.
        EXPECT_FALSE(Form::accountControllerWithServiceType(type)->needsOAuthClientSettings());
    }
}

// Known services sign in at their own addresses; the user defaults may name others.
TEST_F(BrowserSignIn, theKnownServicesAddressesFollowFromTheirType)
{
    const struct {
        Type type;
        const char* authorizeURL;
        const char* tokenURL;
    } cases[] = {
        {Type::GitHub, "https://github.com/login/oauth/authorize",
         "https://github.com/login/oauth/access_token"},
        {Type::Bitbucket, "https://bitbucket.org/site/oauth2/authorize",
         "https://bitbucket.org/site/oauth2/access_token"},
        {Type::GitLab, "https://gitlab.com/oauth/authorize", "https://gitlab.com/oauth/token"},
        {Type::AzureDevOps, "https://app.vssps.visualstudio.com/oauth2/authorize",
         "https://app.vssps.visualstudio.com/oauth2/token"},
    };
    for (const auto& c : cases) {
        // The ID is passed in since no application is configured at this point, and the user
        // defaults name no addresses yet.
        const auto settings =
            VLServiceOAuthSettings::settingsForServiceType(c.type, nullptr, QStringLiteral("id"));
        ASSERT_TRUE(settings) << int(c.type);
        EXPECT_EQ(settings->authorizeURL, QUrl(QString::fromLatin1(c.authorizeURL)));
        EXPECT_EQ(settings->tokenURL, QUrl(QString::fromLatin1(c.tokenURL)));
    }
    OAuthServer oauth;
    oauth.configure(Type::GitLab);
    // After configure() the address and the ID both come from the user defaults, so the argument
    // is left out.
    const auto configured = VLServiceOAuthSettings::settingsForServiceType(Type::GitLab, nullptr);
    ASSERT_TRUE(configured);
    EXPECT_EQ(configured->tokenURL, QUrl(oauth.server.url().toString() + QStringLiteral("/token")));
}
