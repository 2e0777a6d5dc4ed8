#include "AzureDevOpsDialect.h"
#include "BeanstalkDialect.h"
#include "BitbucketDialect.h"
#include "CustomServiceDialect.h"
#include "ErrorDescription.h"
#include "GitHubDialect.h"
#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "StashDialect.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceErrors.h"
#include "VLServiceQueue.h"
#include "VLServiceValidateAccountCredentialsOperation.h"
#include "VLServicesAzureDevOpsAPIController.h"
#include "VLServicesBeanstalkAPIController.h"
#include "VLServicesBitbucketAPIController.h"
#include "VLServicesCustomServiceAPIController.h"
#include "VLServicesGitHubAPIController.h"
#include "VLServicesGitLabAPIController.h"
#include "VLServicesStashAPIController.h"

#include <gtest/gtest.h>

namespace {

using Code = VLServiceErrorCode;

const QByteArray Token = "ghp_0123456789abcdefghijABCDEFGHIJ";

// What a check's completion was called with, and how often.
struct Outcome {
    int calls = 0;
    ErrorPtr error;

    VLServicesAPIController::Completion completion()
    {
        return [this](const ErrorPtr& e) {
            ++calls;
            error = e;
        };
    }
};

GitHubAPICredentials gitHubCredentials(const QUrl& serverURL, const QByteArray& token,
                                       bool enterprise = false)
{
    GitHubAPICredentials credentials;
    credentials.serverURL = serverURL;
    credentials.isEnterpriseServer = enterprise;
    credentials.token = QString::fromLatin1(token);
    return credentials;
}

GitLabAPICredentials gitLabCredentials(const QUrl& serverURL, const QByteArray& token)
{
    GitLabAPICredentials credentials;
    credentials.serverURL = serverURL;
    credentials.privateToken = QString::fromLatin1(token);
    return credentials;
}

LoopbackHTTPServer::Reply htmlPage()
{
    LoopbackHTTPServer::Reply reply;
    reply.body = "<html><body>Welcome</body></html>";
    reply.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "text/html"));
    return reply;
}

class APIControllers : public ModelFixture {
protected:
    void TearDown() override
    {
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        ModelFixture::TearDown();
    }
};

} // namespace

// GitHub and GitHub Enterprise: the token signs in, or the failure says what is wrong, and a
// server that is not an Enterprise server says so rather than blaming the token.
TEST_F(APIControllers, gitHubChecksTellCredentialsFromHosts)
{
    GitHubDialect publicDialect(Token);
    publicDialect.setUser(1, QStringLiteral("ada"), QStringLiteral("Ada"));
    GitHubDialect enterpriseDialect(Token, "/api/v3");
    enterpriseDialect.setUser(2, QStringLiteral("grace"), QStringLiteral("Grace"));
    GitHubDialect otpDialect(Token);
    otpDialect.requireOneTimePassword(true);
    LoopbackHTTPServer publicServer([&](const auto& request) { return publicDialect.answer(request); });
    LoopbackHTTPServer enterpriseServer(
        [&](const auto& request) { return enterpriseDialect.answer(request); });
    LoopbackHTTPServer otpServer([&](const auto& request) { return otpDialect.answer(request); });
    LoopbackHTTPServer webServer([](const auto&) { return htmlPage(); });

    const struct {
        const char* name;
        QUrl server;
        bool enterprise;
        QByteArray token;
        std::optional<Code> code;
        QString description;
    } cases[] = {
        {"public, good token", publicServer.url(), false, Token, std::nullopt, {}},
        {"public, wrong token",
         publicServer.url(),
         false,
         "ghp_wrong",
         Code::VLServiceAuthenticationError,
         {}},
        {"one-time password asked",
         otpServer.url(),
         false,
         Token,
         Code::VLServiceTwoFactorAuthenticationError,
         {}},
        {"enterprise, good token", enterpriseServer.url(), true, Token, std::nullopt, {}},
        {"enterprise, wrong token", enterpriseServer.url(), true, "ghp_wrong",
         Code::VLServiceAuthenticationError, QStringLiteral("Can't authenticate with server")},
        // The public service's API has no "/api/v3": a server that is not an Enterprise server.
        {"enterprise URL of another server", publicServer.url(), true, Token,
         Code::VLServiceAuthenticationError, QStringLiteral("Can't Connect to GitHub Enterprise Server")},
        {"enterprise URL of a web page", webServer.url(), true, Token, Code::VLServiceAuthenticationError,
         QStringLiteral("Can't Connect to GitHub Enterprise Server")},
        {"public, not found", enterpriseServer.url(), false, Token, Code::VLServiceResourceNotFoundError, {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        VLServicesGitHubAPIController controller;
        Outcome outcome;
        ASSERT_TRUE(controller.validateCredentials(
            gitHubCredentials(entry.server, entry.token, entry.enterprise), outcome.completion()));
        ASSERT_TRUE(pumpMainQueueUntil([&] { return outcome.calls > 0; }));
        drainMainQueue();
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(controller.isLoading());
        if (!entry.code) {
            EXPECT_FALSE(outcome.error) << describe(outcome.error);
            ASSERT_TRUE(controller.lastResponse());
            EXPECT_EQ(controller.lastResponse()->result.login,
                      entry.enterprise ? QStringLiteral("grace") : QStringLiteral("ada"));
            continue;
        }
        EXPECT_TRUE(VLServiceErrors::isServiceError(outcome.error, *entry.code)) << describe(outcome.error);
        if (!entry.description.isEmpty()) {
            EXPECT_EQ(outcome.error->localizedDescription(), entry.description);
        }
        EXPECT_FALSE(outcome.error->debugDescription().contains(QString::fromLatin1(entry.token)));
    }
}

// One check at a time, one completion per check, idle once it ended; a cancel is silent and idle
// at once; a controller that goes while its request runs hears nothing.
TEST_F(APIControllers, aCheckRunsAloneEndsOnceAndACancelIsSilent)
{
    GitHubDialect dialect(Token);
    dialect.setUser(1, QStringLiteral("ada"), QStringLiteral("Ada"));
    std::atomic<bool> silent{false};
    LoopbackHTTPServer server([&](const auto& request) {
        LoopbackHTTPServer::Reply reply = dialect.answer(request);
        reply.silent = silent.load();
        return reply;
    });

    VLServicesGitHubAPIController controller;
    Outcome first, second;
    ASSERT_TRUE(controller.validateCredentials(gitHubCredentials(server.url(), Token), first.completion()));
    EXPECT_TRUE(controller.isLoading());
    EXPECT_FALSE(controller.validateCredentials(gitHubCredentials(server.url(), Token), second.completion()));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return first.calls > 0; }));
    drainMainQueue();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    EXPECT_FALSE(controller.isLoading());
    EXPECT_EQ(server.requests().size(), 1);

    silent = true;
    controller.cancel(); // idle: nothing
    Outcome cancelled;
    ASSERT_TRUE(
        controller.validateCredentials(gitHubCredentials(server.url(), Token), cancelled.completion()));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return server.requests().size() == 2; }));
    controller.cancel();
    EXPECT_FALSE(controller.isLoading());
    pumpMainQueueUntil([] { return false; }, 300);
    EXPECT_EQ(cancelled.calls, 0);

    // A new check after the cancel runs as any other.
    silent = false;
    Outcome again;
    ASSERT_TRUE(controller.validateCredentials(gitHubCredentials(server.url(), Token), again.completion()));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return again.calls > 0; }));
    EXPECT_FALSE(again.error) << describe(again.error);

    silent = true;
    Outcome orphaned;
    {
        VLServicesGitHubAPIController shortLived;
        ASSERT_TRUE(
            shortLived.validateCredentials(gitHubCredentials(server.url(), Token), orphaned.completion()));
        ASSERT_TRUE(pumpMainQueueUntil([&] { return server.requests().size() == 4; }));
    }
    pumpMainQueueUntil([] { return false; }, 300);
    EXPECT_EQ(orphaned.calls, 0);
}

// A refused answer's headers reach the error as the server sent them, trimmed, a value with colons
// whole, and a cookie masked.
TEST_F(APIControllers, aRefusedAnswersHeadersReachTheErrorWithTheCookieMasked)
{
    LoopbackHTTPServer server([](const auto&) {
        LoopbackHTTPServer::Reply reply;
        reply.status = 401;
        reply.body = R"({"message": "Bad credentials"})";
        reply.headers = {{"X-Request-Id", "  7f3a  "},
                         {"Set-Cookie", "session=s3cr3t"},
                         {"Link", "<https://api.example.test/user?page=2>; rel=\"next\""}};
        return reply;
    });
    VLServicesGitHubAPIController controller;
    Outcome outcome;
    ASSERT_TRUE(controller.validateCredentials(gitHubCredentials(server.url(), Token), outcome.completion()));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return outcome.calls > 0; }, 30000));
    ASSERT_TRUE(outcome.error);
    EXPECT_TRUE(VLServiceErrors::isServiceError(outcome.error, Code::VLServiceAuthenticationError))
        << describe(outcome.error);
    const QVariantMap headers =
        outcome.error->userInfo().value(QString::fromLatin1(VLServiceAPIResponseHeadersErrorKey)).toMap();
    EXPECT_EQ(headers.value(QStringLiteral("X-Request-Id")).toString(), QStringLiteral("7f3a"));
    EXPECT_EQ(headers.value(QStringLiteral("Link")).toString(),
              QStringLiteral("<https://api.example.test/user?page=2>; rel=\"next\""));
    EXPECT_EQ(headers.value(QStringLiteral("Content-Type")).toString(), QStringLiteral("application/json"));
    EXPECT_TRUE(headers.contains(QStringLiteral("Set-Cookie")));
    EXPECT_FALSE(headers.value(QStringLiteral("Set-Cookie")).toString().contains(QStringLiteral("s3cr3t")));
    EXPECT_FALSE(outcome.error->debugDescription().contains(QStringLiteral("s3cr3t")));
}

// GitLab servers of several versions are tried newest first while a version is not spoken there;
// a version that answers decides (a refused token is told at once); a host that is no GitLab server
// is host validation (5); the public service has one version and is asked once.
TEST_F(APIControllers, gitLabTriesEachVersionAndReportsTheLastFailure)
{
    GitLabDialect oldServer(Token, {3});
    oldServer.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    GitLabDialect newServer(Token, {4});
    newServer.setUser(8, QStringLiteral("grace"), QStringLiteral("Grace"));
    LoopbackHTTPServer oldHost([&](const auto& request) { return oldServer.answer(request); });
    LoopbackHTTPServer newHost([&](const auto& request) { return newServer.answer(request); });
    LoopbackHTTPServer webHost([](const auto&) { return htmlPage(); });

    const struct {
        const char* name;
        VLServiceType type;
        const LoopbackHTTPServer* host;
        QByteArray token;
        std::optional<Code> code;
        quint64 version;
        QList<QByteArray> paths;
        // Typed after the server's address.
        const char* suffix = "";
    } cases[] = {
        {"old server: 4 refused, then 3",
         VLServiceType::GitLabCEEE,
         &oldHost,
         Token,
         std::nullopt,
         3,
         {"/api/v4/user", "/api/v3/user"}},
        {"new server: 4 at once",
         VLServiceType::GitLabCEEE,
         &newHost,
         Token,
         std::nullopt,
         4,
         {"/api/v4/user"}},
        {"wrong token: the version 3 failure",
         VLServiceType::GitSwarm,
         &oldHost,
         "glpat-wrong",
         Code::VLServiceAuthenticationError,
         3,
         {"/api/v4/user", "/api/v3/user"}},
        {"new server, wrong token: told by version 4",
         VLServiceType::GitLabCEEE,
         &newHost,
         "glpat-wrong",
         Code::VLServiceAuthenticationError,
         4,
         {"/api/v4/user"}},
        {"no GitLab server",
         VLServiceType::GitLabCEEE,
         &webHost,
         Token,
         Code::VLServiceHostValidationError,
         3,
         {"/api/v4/user", "/api/v3/user"}},
        {"an address that names its version is asked as it stands",
         VLServiceType::GitLabCEEE,
         &oldHost,
         Token,
         std::nullopt,
         4,
         {"/api/v3/user"},
         "/api/v3//"},
        {"an address that only looks versioned gets each version below it",
         VLServiceType::GitLabCEEE,
         &newHost,
         Token,
         Code::VLServiceHostValidationError,
         3,
         {"/gitlab/api/vx/api/v4/user", "/gitlab/api/vx/api/v3/user"},
         "/gitlab/api/vx"},
        {"public service: one attempt",
         VLServiceType::GitLab,
         &oldHost,
         Token,
         Code::VLServiceHostValidationError,
         0,
         {"/api/v4/user"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const qsizetype before = entry.host->requests().size();
        VLServicesGitLabAPIController controller(entry.type);
        Outcome outcome;
        const QUrl address(entry.host->url().toString() + QLatin1String(entry.suffix));
        ASSERT_TRUE(
            controller.validateCredentials(gitLabCredentials(address, entry.token), outcome.completion()));
        ASSERT_TRUE(pumpMainQueueUntil([&] { return outcome.calls > 0; }));
        drainMainQueue();
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(controller.serverAPIVersion(), entry.version);
        QList<QByteArray> paths;
        for (const auto& request : entry.host->requests().mid(before))
            paths.append(request.target);
        EXPECT_EQ(paths, entry.paths);
        if (!entry.code) {
            EXPECT_FALSE(outcome.error) << describe(outcome.error);
            continue;
        }
        EXPECT_TRUE(VLServiceErrors::isServiceError(outcome.error, *entry.code)) << describe(outcome.error);
        EXPECT_FALSE(outcome.error->debugDescription().contains(QString::fromLatin1(entry.token)));
        if (*entry.code == Code::VLServiceHostValidationError) {
            ASSERT_TRUE(outcome.error->underlyingError());
            EXPECT_EQ(outcome.error->underlyingError()->domain(), QString::fromLatin1(GitLabAPIErrorDomain));
        }
    }
}

// The account model's check of typed credentials: GitHub's answer through the services queue,
// no check for a type without one.
TEST_F(APIControllers, typedGitHubCredentialsAreCheckedOnTheServicesQueue)
{
    GitHubDialect dialect(Token);
    dialect.setUser(1, QStringLiteral("ada"), QStringLiteral("Ada"));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });

    for (const QByteArray& token : {Token, QByteArray("ghp_wrong")}) {
        SCOPED_TRACE(token.constData());
        VLServiceAccountCredentials credentials(VLServiceType::GitHub);
        credentials.serviceAPIURL = server.url();
        credentials.authenticationMethod = VLServiceAccountAuthenticationMethod::PrivateToken;
        credentials.accessToken = QString::fromLatin1(token);
        std::atomic<int> calls{0};
        bool valid = false;
        ErrorPtr error;
        ASSERT_TRUE(VLServiceValidateAccountCredentialsOperation::validateCredentials(
            credentials, [&](bool isValid, const ErrorPtr& outcome) {
                valid = isValid;
                error = outcome;
                ++calls;
            }));
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return calls.load() > 0; }));
        EXPECT_EQ(calls.load(), 1);
        EXPECT_EQ(valid, token == Token);
        if (token == Token) {
            EXPECT_FALSE(error) << describe(error);
        } else {
            EXPECT_TRUE(VLServiceErrors::isServiceError(error, Code::VLServiceAuthenticationError))
                << describe(error);
        }
    }

    VLServiceAccountCredentials bitbucket(VLServiceType::Bitbucket);
    EXPECT_FALSE(VLServiceValidateAccountCredentialsOperation::validateCredentials(bitbucket, nullptr));
}

// Each other family proves credentials its own way: Bitbucket only as the user they name (letter
// case included), Bitbucket Server by a filtered user list even when it is empty, Azure DevOps by
// the connection's user, Beanstalk telling a wrong account name from a wrong password, and a
// server of no known kind only by a 2xx answer, whatever its body.
TEST_F(APIControllers, everyFamilyProvesCredentialsItsOwnWay)
{
    const QByteArray token = "0123456789abcdef";
    BitbucketDialect bitbucket(token, QStringLiteral("ada"));
    bitbucket.setUser(QStringLiteral("{a-1}"), QStringLiteral("Ada"));
    StashDialect stash(token, QStringLiteral("ada"));
    stash.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    AzureDevOpsDialect azure(token, QStringLiteral("acme"));
    azure.setUser(QStringLiteral("6f9a0000-0000-4000-8000-000000000007"), QStringLiteral("ada@example.test"),
                  QStringLiteral("Ada"));
    BeanstalkDialect beanstalk(QStringLiteral("ada"), token);
    beanstalk.setUser(5, QStringLiteral("Ada"));
    CustomServiceDialect custom(QStringLiteral("ada"), token);
    LoopbackHTTPServer bitbucketHost([&](const auto& request) { return bitbucket.answer(request); });
    LoopbackHTTPServer stashHost([&](const auto& request) { return stash.answer(request); });
    LoopbackHTTPServer azureHost([&](const auto& request) { return azure.answer(request); });
    LoopbackHTTPServer beanstalkHost([&](const auto& request) { return beanstalk.answer(request); });
    LoopbackHTTPServer customHost([&](const auto& request) { return custom.answer(request); });
    LoopbackHTTPServer secureCustomHost([&](const auto& request) { return custom.answer(request); },
                                        LoopbackHTTPServer::Scheme::HTTPS);
    LoopbackHTTPServer webHost([](const auto&) { return htmlPage(); });

    VLServicesBitbucketAPIController bitbucketController;
    VLServicesStashAPIController stashController;
    VLServicesAzureDevOpsAPIController azureController;
    VLServicesBeanstalkAPIController beanstalkController;
    VLServicesCustomServiceAPIController customController;
    using Start = std::function<bool(VLServicesAPIController::Completion)>;
    // A password goes with the user name (basic authentication), a token alone (a bearer).
    const auto onBitbucket = [&](const QUrl& server, const QString& username, const QByteArray& password,
                                 const QByteArray& accessToken = {}) -> Start {
        return [&, server, username, password, accessToken](auto done) {
            return bitbucketController.validateCredentials(
                {server, username, QString::fromLatin1(password), QString::fromLatin1(accessToken)},
                std::move(done));
        };
    };
    const auto onStash = [&](const QUrl& server, const QString& username, const QByteArray& secret) -> Start {
        return [&, server, username, secret](auto done) {
            StashAPICredentials credentials;
            credentials.serverURL = server;
            credentials.username = username;
            credentials.accessToken = QString::fromLatin1(secret);
            return stashController.validateCredentials(credentials, std::move(done));
        };
    };
    const auto onAzure = [&](const QString& organization, const QByteArray& secret) -> Start {
        return [&, organization, secret](auto done) {
            AzureDevOpsAPICredentials credentials;
            credentials.serverURL = azureHost.url();
            credentials.collectionName = organization;
            credentials.password = QString::fromLatin1(secret);
            return azureController.validateCredentials(credentials, std::move(done));
        };
    };
    const auto onBeanstalk = [&](const QUrl& server, const QByteArray& secret) -> Start {
        return [&, server, secret](auto done) {
            BeanstalkAPICredentials credentials;
            credentials.accountName = QStringLiteral("acme");
            credentials.serverURL = server;
            credentials.username = QStringLiteral("ada");
            credentials.accessToken = QString::fromLatin1(secret);
            return beanstalkController.validateCredentials(credentials, std::move(done));
        };
    };
    const auto onCustom = [&](const LoopbackHTTPServer& host, int status, bool JSON,
                              const QByteArray& secret) -> Start {
        return [&, status, JSON, secret](auto done) {
            custom.setAnswer(status, JSON);
            CustomServiceAPICredentials credentials;
            credentials.serverURL = host.url();
            credentials.username = QStringLiteral("ada");
            credentials.password = QString::fromLatin1(secret);
            return customController.validateCredentials(credentials, std::move(done));
        };
    };
    const QString mismatch =
        QStringLiteral("The given username “Ada” does not match the authenticated username “ada”.");
    const QUrl beanstalkAPI = beanstalkHost.url().resolved(QUrl(QStringLiteral("/api")));
    const struct {
        const char* name;
        Start start;
        std::optional<Code> code;
        QString text;
    } cases[] = {
        {"bitbucket: the named user", onBitbucket(bitbucketHost.url(), QStringLiteral("ada"), token), {}, {}},
        {"bitbucket: another spelling of the user",
         onBitbucket(bitbucketHost.url(), QStringLiteral("Ada"), {}, token),
         Code::VLServiceAuthenticationError, mismatch},
        {"bitbucket: a wrong app password",
         onBitbucket(bitbucketHost.url(), QStringLiteral("ada"), "wrong"),
         Code::VLServiceAuthenticationError,
         {}},
        {"bitbucket: no Bitbucket host",
         onBitbucket(webHost.url(), QStringLiteral("ada"), token),
         Code::VLServiceHostValidationError,
         {}},
        {"bitbucket server: the user", onStash(stashHost.url(), QStringLiteral("ada"), token), {}, {}},
        {"bitbucket server: an empty user list",
         onStash(stashHost.url(), QStringLiteral("nobody"), token),
         {},
         {}},
        {"bitbucket server: a wrong token",
         onStash(stashHost.url(), QStringLiteral("ada"), "wrong"),
         Code::VLServiceAuthenticationError,
         {}},
        {"bitbucket server: no server there",
         onStash(webHost.url(), QStringLiteral("ada"), token),
         Code::VLServiceHostValidationError,
         {}},
        {"azure devops: the user", onAzure(QStringLiteral("acme"), token), {}, {}},
        {"azure devops: a wrong token",
         onAzure(QStringLiteral("acme"), "wrong"),
         Code::VLServiceAuthenticationError,
         {}},
        {"azure devops: another organisation",
         onAzure(QStringLiteral("elsewhere"), token),
         Code::VLServiceHostValidationError,
         {}},
        {"beanstalk: the user", onBeanstalk(beanstalkAPI, token), {}, {}},
        {"beanstalk: a wrong account", onBeanstalk(beanstalkHost.url(), token),
         Code::VLServiceAuthenticationError, QStringLiteral("The account name is not valid.")},
        {"beanstalk: a wrong password", onBeanstalk(beanstalkAPI, "wrong"),
         Code::VLServiceAuthenticationError,
         QStringLiteral("Authentication with the server failed. Please verify your username and password.")},
        {"custom: a page", onCustom(customHost, 200, false, token), {}, {}},
        {"custom: JSON", onCustom(customHost, 200, true, token), {}, {}},
        // A git server answers a repository's address as it likes once it took the credentials.
        {"custom: not found", onCustom(customHost, 404, false, token), {}, {}},
        {"custom: a bad request", onCustom(customHost, 400, false, token), {}, {}},
        {"custom: a server error", onCustom(customHost, 500, false, token), {}, {}},
        {"custom: a wrong password",
         onCustom(customHost, 200, false, "wrong"),
         Code::VLServiceAuthenticationError,
         {}},
        {"custom: a certificate nobody vouches for",
         onCustom(secureCustomHost, 200, false, token),
         Code::VLServiceServerTrustError,
         {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        Outcome outcome;
        ASSERT_TRUE(entry.start(outcome.completion()));
        ASSERT_TRUE(pumpMainQueueUntil([&] { return outcome.calls > 0; }));
        drainMainQueue();
        EXPECT_EQ(outcome.calls, 1);
        if (!entry.code) {
            EXPECT_FALSE(outcome.error) << describe(outcome.error);
            continue;
        }
        EXPECT_TRUE(VLServiceErrors::isServiceError(outcome.error, *entry.code)) << describe(outcome.error);
        if (!entry.text.isEmpty()) {
            EXPECT_EQ(outcome.error->localizedFailureReason().toStdString(), entry.text.toStdString());
        }
        EXPECT_FALSE(outcome.error->debugDescription().contains(QString::fromLatin1(token)));
    }
    Outcome signedIn;
    ASSERT_TRUE(onBitbucket(bitbucketHost.url(), QStringLiteral("ada"), {}, token)(signedIn.completion()));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return signedIn.calls > 0; }));
    ASSERT_TRUE(bitbucketController.authenticatedUser()) << describe(signedIn.error);
    EXPECT_EQ(bitbucketController.authenticatedUser()->userID, QStringLiteral("{a-1}"));
    bool filtered = false;
    for (const auto& request : stashHost.requests())
        filtered = filtered || request.target.contains("filter=nobody");
    EXPECT_TRUE(filtered) << "the users are asked for by the credentials' name";
}
