#include "GitHubDialect.h"
#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceErrors.h"
#include "VLServiceQueue.h"
#include "VLServiceValidateAccountCredentialsOperation.h"
#include "VLServicesGitHubAPIController.h"
#include "VLServicesGitLabAPIController.h"

#include <gtest/gtest.h>

namespace {

using Code = VLServiceErrorCode;

const QByteArray Token = "ghp_0123456789abcdefghijABCDEFGHIJ";

std::string describe(const ErrorPtr& error)
{
    return error ? error->debugDescription().toStdString() : std::string("no error");
}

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

// One check at a time, one completion per check; a cancel is silent and idle at once; the loading
// handler hears every change; a controller that goes while its request runs hears nothing.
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
    QList<bool> loadingChanges;
    controller.setLoadingChangedHandler([&](bool loading) { loadingChanges.append(loading); });
    Outcome first, second;
    ASSERT_TRUE(controller.validateCredentials(gitHubCredentials(server.url(), Token), first.completion()));
    EXPECT_TRUE(controller.isLoading());
    EXPECT_FALSE(controller.validateCredentials(gitHubCredentials(server.url(), Token), second.completion()));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return first.calls > 0; }));
    drainMainQueue();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    EXPECT_EQ(loadingChanges, (QList<bool>{true, false}));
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
    EXPECT_EQ(loadingChanges, (QList<bool>{true, false, true, false}));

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

// GitLab servers of several versions are tried newest first until one answers; only the last
// failure is told, a host that is no GitLab server as host validation (5); the public service has
// one version and is asked once.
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
        {"no GitLab server",
         VLServiceType::GitLabCEEE,
         &webHost,
         Token,
         Code::VLServiceHostValidationError,
         3,
         {"/api/v4/user", "/api/v3/user"}},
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
        ASSERT_TRUE(controller.validateCredentials(gitLabCredentials(entry.host->url(), entry.token),
                                                   outcome.completion()));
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
