#include "ErrorDescription.h"
#include "GitLabDialect.h"
#include "GitRunner.h"
#include "HeldKeyringDaemon.h"
#include "KDKeychain.h"
#include "LoopbackHTTPServer.h"
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "ScopedEnvironmentVariable.h"
#include "ServicesKeyring.h"
#include "UserDefaults.h"
#include "VLActionManager.h"
#include "VLAppErrors.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceAccountManager.h"
#include "VLServiceConfig.h"
#include "VLServiceCreateAccountAction.h"
#include "VLServiceErrors.h"
#include "VLServiceOAuthSettings.h"
#include "VLServiceQueue.h"
#include "VLServiceReloadRepositoriesAction.h"
#include "VLServiceRemoveAccountsAction.h"
#include "VLServiceUpdateAccountAction.h"

#include <QFile>
#include <QUrlQuery>
#include <mutex>

namespace {

using Type = VLServiceType;
using Method = VLServiceAccountAuthenticationMethod;

std::optional<QByteArray> secret(const QString& service, const QString& user)
{
    return KDKeychain::genericPassword(service, user, nullptr);
}

// An account action whose work answers with the errors it is given in turn (none: success), so
// that the recovery around it (real refresh, real probe) is what runs.
class ScriptedAccountAction : public VLServiceAccountAction {
public:
    ScriptedAccountAction(std::shared_ptr<VLServiceAccount> account, QList<ErrorPtr> answers,
                          bool writes = false)
        : VLServiceAccountAction(std::move(account))
        , m_answers(std::move(answers))
        , m_writes(writes)
    {
    }
    bool writesToService() const override { return m_writes; }
    int runs = 0;

protected:
    void main() override
    {
        ++runs;
        const ErrorPtr answer = m_answers.isEmpty() ? nullptr : m_answers.takeFirst();
        MainQueue::async([this, answer] { answer ? actionDidFailWithError(answer) : actionDidFinish(); });
    }

private:
    QList<ErrorPtr> m_answers;
    bool m_writes = false;
};

// Accounts in a real store with their secrets in a real keychain (a daemon on a private bus); the
// OAuth token endpoint and a GitLab server are the loopback server.
class ServiceActions : public ModelFixture {
protected:
    // The run sets it for every test: it is given back, not unset, when the test ends.
    ScopedEnvironmentVariable noSystemConfig{"GIT_CONFIG_NOSYSTEM", "1"};

    void SetUp() override
    {
        ModelFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        qputenv("GIT_CONFIG_GLOBAL", QFile::encodeName(folders.path(QStringLiteral("gitconfig"))));
        UserDefaults& defaults = UserDefaults::standardUserDefaults();
        defaults.setValue(
            VLServiceOAuthSettings::userDefaultsKey(Type::Bitbucket, QStringLiteral("clientID")),
            QStringLiteral("client"));
        defaults.setValue(
            VLServiceOAuthSettings::userDefaultsKey(Type::Bitbucket, QStringLiteral("authorizeURL")),
            server.url().toString() + QStringLiteral("/authorize"));
        defaults.setValue(
            VLServiceOAuthSettings::userDefaultsKey(Type::Bitbucket, QStringLiteral("tokenURL")),
            server.url().toString() + QStringLiteral("/token"));
        VLServiceConfig::sharedConfig().backupFileURL =
            QUrl::fromLocalFile(folders.path(QStringLiteral("service-accounts-v3.plist")));
    }
    void TearDown() override
    {
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        qunsetenv("GIT_CONFIG_GLOBAL");
        ModelFixture::TearDown();
    }

    std::shared_ptr<VLServiceAccount> account(Type type, Method method, const QString& name,
                                              const QUrl& apiURL = {}, const QString& refreshToken = {},
                                              const QString& accessToken = QStringLiteral("old-access"))
    {
        ErrorPtr error;
        const auto service =
            VLService::isPublicServiceType(type)
                ? VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error)
                : VLService::fetchOrCreatePrivateServiceWithType(type, apiURL, mainContext(), &error);
        auto account = VLServiceAccount::userServiceAccountWithService(service, name);
        account->setAuthenticationMethod(method);
        account->setAccountID(QStringLiteral("1"));
        account->setValid(true);
        EXPECT_TRUE(mainContext().save(&error)) << describe(error);
        auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
        credentials.accessToken = accessToken;
        credentials.refreshToken = refreshToken;
        EXPECT_TRUE(
            VLServiceAccountCredentialsManager(*service).storeServiceAccountCredentials(credentials, &error))
            << describe(error);
        return account;
    }
    ErrorPtr perform(const std::shared_ptr<VLAction>& action)
    {
        bool done = false;
        ErrorPtr outcome;
        VLActionManager::sharedManager().performAction(action, [&](const ErrorPtr& error) {
            outcome = error;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }, 60000));
        return outcome;
    }
    qsizetype tokenRequests() const
    {
        qsizetype count = 0;
        for (const auto& request : server.requests())
            count += request.target == "/token";
        return count;
    }

    std::mutex mutex;
    LoopbackHTTPServer::Reply tokenAnswer{200,
                                          R"({"access_token":"new-access","refresh_token":"new-refresh"})"};
    GitLabDialect gitLab{"glpat-right"};
    LoopbackHTTPServer server{[this](const LoopbackHTTPServer::Request& request) {
        if (request.target == "/token") {
            const std::lock_guard lock(mutex);
            return tokenAnswer;
        }
        return gitLab.answer(request);
    }};
    GitRunner::MainThreadPermission permission;
};

ErrorPtr authenticationError()
{
    return VLServiceErrors::serviceErrorWithCode(VLServiceErrorCode::VLServiceAuthenticationError);
}

} // namespace

TEST(ServiceActionsSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("ServiceActions.*"), &output))
        << output.constData();
}

// A rejected OAuth token of a service with refresh tokens is refreshed once (the new pair stored)
// and the work runs again; a second rejection then fails the action.
TEST_F(ServiceActions, refreshesARejectedOAuthTokenOnceThenFails)
{
    const auto bucket = account(Type::Bitbucket, Method::AccessToken, QStringLiteral("bucket"), {},
                                QStringLiteral("old-refresh"));
    auto succeeding = std::make_shared<ScriptedAccountAction>(bucket, QList<ErrorPtr>{authenticationError()});
    EXPECT_EQ(perform(succeeding), nullptr);
    EXPECT_EQ(succeeding->runs, 2);
    EXPECT_EQ(tokenRequests(), 1);
    EXPECT_EQ(secret(QStringLiteral("Velto:Bitbucket:bucket:PersonalAccessToken"), QStringLiteral("bucket")),
              "new-access");
    EXPECT_EQ(secret(QStringLiteral("Velto:Bitbucket:bucket:RefreshToken"), QStringLiteral("bucket")),
              "new-refresh");

    auto failing = std::make_shared<ScriptedAccountAction>(
        bucket, QList<ErrorPtr>{authenticationError(), authenticationError()});
    const ErrorPtr error = perform(failing);
    EXPECT_TRUE(VLServiceErrors::isServiceError(error, VLServiceErrorCode::VLServiceAuthenticationError));
    EXPECT_EQ(failing->runs, 2);
    EXPECT_EQ(tokenRequests(), 2);
}

// No refresh for: a refresh that brings neither tokens nor error (no refresh token stored: the
// action fails rather than pass as done), a personal token, another domain's code 7.
TEST_F(ServiceActions, refreshesNothingButTheServicesOwnRejectionOfAnOAuthToken)
{
    const auto withoutRefreshToken = account(Type::Bitbucket, Method::AccessToken, QStringLiteral("plain"));
    auto action =
        std::make_shared<ScriptedAccountAction>(withoutRefreshToken, QList<ErrorPtr>{authenticationError()});
    EXPECT_TRUE(
        VLServiceErrors::isServiceError(perform(action), VLServiceErrorCode::VLServiceAuthenticationError));
    EXPECT_EQ(action->runs, 1);

    const auto personal = account(Type::Bitbucket, Method::PrivateToken, QStringLiteral("personal"));
    const auto bucket = account(Type::Bitbucket, Method::AccessToken, QStringLiteral("bucket"), {},
                                QStringLiteral("old-refresh"));
    const ErrorPtr foreignSeven = VLAppErrors::appErrorWithCode(7);
    for (const auto& [account, error] :
         {std::pair{personal, authenticationError()}, std::pair{bucket, foreignSeven}}) {
        auto scripted = std::make_shared<ScriptedAccountAction>(account, QList<ErrorPtr>{error});
        EXPECT_EQ(perform(scripted), error);
        EXPECT_EQ(scripted->runs, 1);
    }
    EXPECT_EQ(tokenRequests(), 0);
}

// A server of several API versions is probed once after any failure and the work runs again,
// unless it writes: a write whose answer was lost may have been stored, so it ends with its own
// first error once the probe is done. A repository list that keeps failing fails after its second
// run.
TEST_F(ServiceActions, probesTheAPIVersionOnceAndRunsAgain)
{
    gitLab.setUser(1, QStringLiteral("ada"), QStringLiteral("Ada"));
    const auto ada = account(Type::GitLabCEEE, Method::PrivateToken, QStringLiteral("ada"), server.url(), {},
                             QStringLiteral("glpat-right"));
    const auto versionRequests = [&] {
        int asked = 0;
        for (const auto& request : server.requests())
            asked += request.target.endsWith("/user");
        return asked;
    };
    for (const bool writes : {false, true}) {
        SCOPED_TRACE(writes ? "a write" : "a read");
        const ErrorPtr lost =
            VLServiceErrors::serviceErrorWithCode(VLServiceErrorCode::VLServiceGenericAPIError);
        const int probesBefore = versionRequests();
        auto scripted = std::make_shared<ScriptedAccountAction>(ada, QList<ErrorPtr>{lost}, writes);
        EXPECT_EQ(perform(scripted), writes ? lost : nullptr);
        EXPECT_EQ(scripted->runs, writes ? 1 : 2);
        EXPECT_GT(versionRequests(), probesBefore) << "the probe ran";
    }

    gitLab.failPage(1, 500, QStringLiteral("Internal Server Error"));
    const qsizetype before = server.requests().size();
    auto reload = std::make_shared<VLServiceReloadRepositoriesAction>(ada);
    const ErrorPtr error = perform(reload);
    EXPECT_TRUE(VLServiceErrors::isServiceErrorDomain(error)) << describe(error);
    QList<QByteArray> paths;
    for (qsizetype i = before; i < server.requests().size(); ++i)
        paths.append(server.requests().at(i).target.split('?').first());
    // The project list, the probe's version requests, the project list once more.
    ASSERT_GE(paths.size(), 3);
    EXPECT_TRUE(paths.first().endsWith("/projects"));
    EXPECT_TRUE(paths.last().endsWith("/projects"));
    EXPECT_EQ(paths.count(paths.first()), 2);
}

// While the keyring keeps an account's secret waiting (its prompt up for minutes; here a daemon that
// stopped answering), the main thread is not held in the command: it returns at once and the main
// queue runs after it, not inside a wait of its own; the account is made or changed once the keyring
// takes the secret.
TEST_F(ServiceActions, addingOrEditingAnAccountLeavesTheMainThreadFreeWhileTheKeyringWaits)
{
    ErrorPtr error;
    const auto service = VLService::fetchOrCreatePublicServiceWithType(Type::GitHub, mainContext(), &error);
    ASSERT_TRUE(mainContext().save(&error));
    VLServiceAccountCredentials credentials(Type::GitHub);
    credentials.serviceAPIURL = service->apiURL();
    credentials.username = QStringLiteral("octo");
    credentials.authenticationMethod = Method::PrivateToken;
    HeldKeyringDaemon keyring;
    std::shared_ptr<VLServiceAccount> octo;
    for (const QString& token : {QStringLiteral("ghp-first"), QStringLiteral("ghp-second")}) {
        SCOPED_TRACE(token.toStdString());
        credentials.accessToken = token;
        std::shared_ptr<VLAction> action;
        if (octo)
            action = std::make_shared<VLServiceUpdateAccountAction>(octo, credentials);
        else
            action = std::make_shared<VLServiceCreateAccountAction>(credentials);
        ASSERT_TRUE(keyring.hold());
        bool hasReturned = false;
        bool answeredAfterTheCommand = false;
        MainQueue::async([&] {
            answeredAfterTheCommand = hasReturned && !action->isFinished();
            keyring.release();
        });
        bool done = false;
        ErrorPtr outcome;
        VLActionManager::sharedManager().performAction(action, [&](const ErrorPtr& error) {
            outcome = error;
            done = true;
        });
        hasReturned = true;
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 60000));
        EXPECT_EQ(outcome, nullptr) << describe(outcome);
        EXPECT_TRUE(answeredAfterTheCommand) << "the main thread waited for the keyring";
        if (!octo)
            octo = std::static_pointer_cast<VLServiceCreateAccountAction>(action)->serviceAccount();
        ASSERT_TRUE(octo);
        EXPECT_EQ(secret(QStringLiteral("Velto:GitHub:octo:PersonalAccessToken"), QStringLiteral("octo")),
                  token.toUtf8());
    }
}

// Creating keeps the account when only the backup fails, and says so apart; removing deletes the
// user accounts' records and keychain items, never an organisation on its own, and writes the backup.
TEST_F(ServiceActions, createsAndRemovesAccountsWithTheirBackupAndKeychainItems)
{
    ErrorPtr error;
    const auto service = VLService::fetchOrCreatePublicServiceWithType(Type::GitHub, mainContext(), &error);
    ASSERT_TRUE(mainContext().save(&error));
    VLServiceAccountCredentials credentials(Type::GitHub);
    credentials.serviceAPIURL = service->apiURL();
    credentials.username = QStringLiteral("octo");
    credentials.authenticationMethod = Method::PrivateToken;
    credentials.accessToken = QStringLiteral("ghp-secret");
    VLServiceConfig::sharedConfig().backupFileURL =
        QUrl::fromLocalFile(folders.path(QStringLiteral("missing/dir/backup")));
    auto create = std::make_shared<VLServiceCreateAccountAction>(credentials);
    EXPECT_EQ(perform(create), nullptr);
    ASSERT_TRUE(create->serviceAccount());
    EXPECT_TRUE(create->backupError());
    EXPECT_EQ(secret(QStringLiteral("Velto:GitHub:octo:PersonalAccessToken"), QStringLiteral("octo")),
              "ghp-secret");

    const auto octo = create->serviceAccount();
    const auto organization =
        VLServiceAccount::organizationServiceAccountWithService(service, QStringLiteral("acme"));
    octo->addOrganization(organization);
    ASSERT_TRUE(mainContext().save(&error));
    const QString backup = folders.path(QStringLiteral("backup.plist"));
    VLServiceConfig::sharedConfig().backupFileURL = QUrl::fromLocalFile(backup);

    auto removeOrganization = std::make_shared<VLServiceRemoveAccountsAction>(
        QList<std::shared_ptr<VLServiceAccount>>{organization});
    EXPECT_EQ(perform(removeOrganization), nullptr);
    EXPECT_TRUE(VLServiceAccount::fetchServiceAccountWithUUID(organization->uuid(), mainContext(), &error));
    EXPECT_TRUE(QFile::exists(backup));

    auto remove =
        std::make_shared<VLServiceRemoveAccountsAction>(QList<std::shared_ptr<VLServiceAccount>>{octo});
    EXPECT_EQ(perform(remove), nullptr);
    EXPECT_EQ(remove->backupError(), nullptr);
    const auto remaining = VLServiceAccount::fetchAllUserServiceAccounts(mainContext(), &error);
    ASSERT_TRUE(remaining);
    EXPECT_TRUE(remaining->isEmpty());
    EXPECT_TRUE(pumpMainQueueUntil([] {
        return !secret(QStringLiteral("Velto:GitHub:octo:PersonalAccessToken"), QStringLiteral("octo"));
    }));
}
