#include "ErrorDescription.h"
#include "GitRunner.h"
#include "KDKeychain.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "ScopedEnvironmentVariable.h"
#include "ServicesKeyring.h"
#include "UserDefaults.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceAccountsOAuthRefreshController.h"
#include "VLServiceOAuthSettings.h"

#include <QFile>
#include <QNetworkInformation>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <mutex>

namespace {

using Type = VLServiceType;
using Method = VLServiceAccountAuthenticationMethod;

std::optional<QByteArray> token(const char* service, const char* user)
{
    return KDKeychain::genericPassword(QString::fromLatin1(service), QString::fromLatin1(user), nullptr);
}

// Accounts in a real store with their tokens in a real keychain, refreshed against a local token
// endpoint; git's helper is a script that records nothing.
class OAuthRefresh : public ModelFixture {
protected:
    // The run sets it for every test: it is given back, not unset, when the test ends.
    ScopedEnvironmentVariable noSystemConfig{"GIT_CONFIG_NOSYSTEM", "1"};

    void SetUp() override
    {
        ModelFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        qputenv("GIT_CONFIG_GLOBAL", QFile::encodeName(folders.path(QStringLiteral("gitconfig"))));
        for (const Type type : {Type::Bitbucket, Type::GitHub, Type::AzureDevOps}) {
            UserDefaults& defaults = UserDefaults::standardUserDefaults();
            defaults.setValue(VLServiceOAuthSettings::userDefaultsKey(type, QStringLiteral("clientID")),
                              QStringLiteral("client"));
            defaults.setValue(VLServiceOAuthSettings::userDefaultsKey(type, QStringLiteral("authorizeURL")),
                              server.url().toString() + QStringLiteral("/authorize"));
            defaults.setValue(VLServiceOAuthSettings::userDefaultsKey(type, QStringLiteral("tokenURL")),
                              server.url().toString() + QStringLiteral("/token"));
        }
        controller.setClock([this] { return now; });
    }
    void TearDown() override
    {
        qunsetenv("GIT_CONFIG_GLOBAL");
        ModelFixture::TearDown();
    }

    // A configured account whose keychain holds these tokens.
    std::shared_ptr<VLServiceAccount> account(Type type, Method method, const QString& name)
    {
        ErrorPtr error;
        const auto service = VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error);
        auto account = VLServiceAccount::userServiceAccountWithService(service, name);
        account->setAuthenticationMethod(method);
        EXPECT_TRUE(mainContext().save(&error)) << describe(error);
        auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
        credentials.accessToken = QStringLiteral("old-access");
        credentials.refreshToken = QStringLiteral("old-refresh");
        EXPECT_TRUE(
            VLServiceAccountCredentialsManager(*service).storeServiceAccountCredentials(credentials, &error))
            << describe(error);
        return account;
    }
    QList<QByteArray> refreshTokensSent() const
    {
        QList<QByteArray> sent;
        for (const auto& request : server.requests())
            sent.append(QUrlQuery(QString::fromUtf8(request.body))
                            .queryItemValue(QStringLiteral("refresh_token"))
                            .toUtf8());
        return sent;
    }
    void setAnswer(int status, const QByteArray& body)
    {
        const std::lock_guard lock(mutex);
        answer = {status, body};
    }

    std::mutex mutex;
    LoopbackHTTPServer::Reply answer{200, R"({"access_token":"new-access","refresh_token":"new-refresh"})"};
    LoopbackHTTPServer server{[this](const LoopbackHTTPServer::Request&) {
        const std::lock_guard lock(mutex);
        return answer;
    }};
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    VLServiceAccountsOAuthRefreshController controller;
    GitRunner::MainThreadPermission permission;
};

} // namespace

TEST(OAuthRefreshSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("OAuthRefresh.*"), &output))
        << output.constData();
}

// Only OAuth accounts of services with refresh tokens are refreshed: the new pair replaces the
// stored one, and an answer without a new refresh token keeps the old one.
TEST_F(OAuthRefresh, refreshesOAuthAccountsOfRefreshTokenServicesAndKeepsAnUnrotatedRefreshToken)
{
    const auto bucket = account(Type::Bitbucket, Method::AccessToken, QStringLiteral("bucket"));
    account(Type::Bitbucket, Method::PrivateToken, QStringLiteral("personal"));
    account(Type::GitHub, Method::AccessToken, QStringLiteral("octo"));
    controller.refreshAccessTokens();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return server.requests().size() == 1 && !controller.isRefreshing(bucket->uuid()); }));
    EXPECT_EQ(token("Velto:Bitbucket:bucket:PersonalAccessToken", "bucket"), "new-access");
    EXPECT_EQ(refreshTokensSent(), QList<QByteArray>{"old-refresh"});
    EXPECT_EQ(token("Velto:Bitbucket:bucket:RefreshToken", "bucket"), "new-refresh");
    EXPECT_EQ(token("Velto:Bitbucket:personal:PersonalAccessToken", "personal"), "old-access");
    EXPECT_EQ(token("Velto:GitHub:octo:PersonalAccessToken", "octo"), "old-access");

    setAnswer(200, R"({"access_token":"newer-access"})");
    std::optional<VLServiceOAuthAuthorization> result;
    int calls = 0;
    controller.refreshServiceAccount(*bucket, [&](const auto& authorization, const ErrorPtr&) {
        ++calls;
        result = authorization;
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return calls == 1; }));
    EXPECT_EQ(result->accessToken, QStringLiteral("newer-access"));
    EXPECT_EQ(token("Velto:Bitbucket:bucket:PersonalAccessToken", "bucket"), "newer-access");
    EXPECT_EQ(token("Velto:Bitbucket:bucket:RefreshToken", "bucket"), "new-refresh");
}

// A second refresh of an account while one runs joins it (a rotated refresh token spent twice
// would fail); a refused refresh leaves both stored tokens as they were.
TEST_F(OAuthRefresh, joinsARunningRefreshAndStoresNothingWhenRefused)
{
    const auto bucket = account(Type::Bitbucket, Method::AccessToken, QStringLiteral("bucket"));
    int calls = 0;
    const auto count = [&](const auto&, const ErrorPtr&) { ++calls; };
    controller.refreshServiceAccount(*bucket, count);
    controller.refreshServiceAccount(*bucket, count);
    controller.refreshAccessTokens();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return calls == 2; }));
    EXPECT_EQ(server.requests().size(), 1);

    setAnswer(401, R"({"error":"invalid_grant"})");
    ErrorPtr failure;
    controller.refreshServiceAccount(*bucket, [&](const auto&, const ErrorPtr& error) {
        failure = error;
        ++calls;
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return calls == 3; }));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->localizedDescription(), QStringLiteral("Failed to refresh OAuth Access Token"));
    EXPECT_EQ(token("Velto:Bitbucket:bucket:PersonalAccessToken", "bucket"), "new-access");
    EXPECT_EQ(token("Velto:Bitbucket:bucket:RefreshToken", "bucket"), "new-refresh");
}

// A token whose life is known is left alone until under five minutes remain; an unreachable
// network stops the timer and refreshes nothing; its return refreshes at once.
TEST_F(OAuthRefresh, refreshesByTheTokensKnownLifeAndWhenTheNetworkReturns)
{
    const auto bucket = account(Type::Bitbucket, Method::AccessToken, QStringLiteral("bucket"));
    setAnswer(200, R"({"access_token":"new-access","refresh_token":"new-refresh","expires_in":3600})");
    controller.refreshAccessTokens();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return controller.accessTokenExpiry(bucket->uuid()).has_value(); }));
    EXPECT_EQ(*controller.accessTokenExpiry(bucket->uuid()), now + std::chrono::seconds(3600));

    now += std::chrono::minutes(54);
    controller.refreshAccessTokens();
    drainMainQueue();
    EXPECT_EQ(server.requests().size(), 1) << "six minutes left: not yet";

    controller.networkReachabilityDidChange(false);
    EXPECT_FALSE(controller.isTimerRunning());
    now += std::chrono::minutes(2);
    controller.refreshAccessTokens();
    drainMainQueue();
    EXPECT_EQ(server.requests().size(), 1) << "nothing while unreachable";

    controller.networkReachabilityDidChange(true);
    EXPECT_TRUE(controller.isTimerRunning());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return server.requests().size() == 2; }));
    EXPECT_EQ(refreshTokensSent().last(), "new-refresh");
}

// A token that lives five minutes or less is not renewed as soon as it comes, which had the
// refresh that gave it followed by the next one back to back, for ever: it is used for half its
// life, and at least a minute. A longer life is renewed five minutes before its end.
TEST_F(OAuthRefresh, aShortLivedTokenIsUsedForPartOfItsLifeBeforeItIsRenewed)
{
    const auto bucket = account(Type::Bitbucket, Method::AccessToken, QStringLiteral("bucket"));
    const QString uuid = bucket->uuid();
    setAnswer(200, R"({"access_token":"new-access","refresh_token":"new-refresh","expires_in":60})");
    controller.refreshAccessTokens();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return controller.accessTokenExpiry(uuid).has_value(); }));
    controller.refreshAccessTokens();
    EXPECT_FALSE(controller.isRefreshing(uuid)) << "the token just given is not renewed at once";

    setAnswer(200, R"({"access_token":"new-access","refresh_token":"new-refresh"})");
    using std::chrono::seconds;
    const struct {
        seconds life;
        seconds use;
    } rows[] = {{seconds(0), seconds(60)},
                {seconds(60), seconds(60)},
                {seconds(240), seconds(120)},
                {seconds(300), seconds(150)},
                {seconds(3600), seconds(3300)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.life.count());
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isRefreshing(uuid); }));
        controller.setAccessTokenLifetime(uuid, row.life);
        now += row.use - seconds(1);
        controller.refreshAccessTokens();
        EXPECT_FALSE(controller.isRefreshing(uuid));
        now += seconds(1);
        controller.refreshAccessTokens();
        EXPECT_TRUE(controller.isRefreshing(uuid));
    }
}

// A controller that goes while a refresh runs cancels it, and the cancelled refresh's end, which
// the controller's own wait for it delivers, calls nothing of what went with it.
TEST_F(OAuthRefresh, aControllerGoneWhileARefreshRunsHearsNothingOfItsEnd)
{
    const auto bucket = account(Type::Bitbucket, Method::AccessToken, QStringLiteral("bucket"));
    LoopbackHTTPServer silentServer([](const LoopbackHTTPServer::Request&) {
        LoopbackHTTPServer::Reply reply;
        reply.silent = true;
        return reply;
    });
    UserDefaults::standardUserDefaults().setValue(
        VLServiceOAuthSettings::userDefaultsKey(Type::Bitbucket, QStringLiteral("tokenURL")),
        silentServer.url().toString() + QStringLiteral("/token"));
    auto doomed = std::make_unique<VLServiceAccountsOAuthRefreshController>();
    int calls = 0;
    doomed->refreshServiceAccount(*bucket, [&](const auto&, const ErrorPtr&) { ++calls; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return silentServer.requests().size() == 1; }));
    doomed.reset();
    drainMainQueue();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(token("Velto:Bitbucket:bucket:PersonalAccessToken", "bucket"), "old-access");
}

// A start without an account to renew leaves the system's network state alone (its backend brings
// GIO and a bus connection into every start); the first refresh that finds one follows it.
TEST_F(OAuthRefresh, followsTheNetworkStateOnlyOnceAnAccountNeedsRenewing)
{
    account(Type::Bitbucket, Method::PrivateToken, QStringLiteral("personal"));
    controller.start();
    EXPECT_TRUE(controller.isTimerRunning());
    EXPECT_EQ(QNetworkInformation::instance(), nullptr);

    const auto bucket = account(Type::Bitbucket, Method::AccessToken, QStringLiteral("bucket"));
    controller.refreshAccessTokens();
    if (QNetworkInformation::availableBackends().isEmpty())
        GTEST_SKIP() << "Qt has no network state backend here";
    ASSERT_NE(QNetworkInformation::instance(), nullptr);
    if (QNetworkInformation::instance()->reachability() == QNetworkInformation::Reachability::Disconnected) {
        EXPECT_FALSE(controller.isTimerRunning());
        return;
    }
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return server.requests().size() == 1 && !controller.isRefreshing(bucket->uuid()); }));
    EXPECT_EQ(token("Velto:Bitbucket:bucket:PersonalAccessToken", "bucket"), "new-access");
}
