#include "AzureDevOpsDialect.h"
#include "ErrorDescription.h"
#include "GitHubDialect.h"
#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "ServicesKeyring.h"
#include "StashDialect.h"
#include "UserDefaults.h"
#include "VLGitRemote.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitUpdateRemotesToServiceRepositoriesAction.h"
#include "VLGitWorkingTreeWatcher.h"
#include "VLLog.h"
#include "VLRemotesInitializer.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceErrors.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"

#include <QScopeGuard>
#include <QUrl>
#include <atomic>
#include <memory>

namespace {

using Type = VLServiceType;

const QByteArray Token = "ghp_0123456789abcdefghijABCDEFGHIJ";

// Real repositories whose remotes point at the loopback server, the real clients, queue and
// store; the accounts' tokens on the real keychain (a daemon on a private bus).
class RemoteLinks : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
    }
    void TearDown() override
    {
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    // A token account of a self-hosted service whose API is the server.
    std::shared_ptr<VLServiceAccount> account(Type type, const QUrl& apiURL, const QString& username,
                                              const QString& accountName = {},
                                              const QByteArray& token = Token)
    {
        ErrorPtr error;
        const auto service =
            VLService::fetchOrCreatePrivateServiceWithType(type, apiURL, mainContext(), &error);
        auto account = VLServiceAccount::userServiceAccountWithService(service, username);
        if (!accountName.isEmpty())
            account->setAccountName(accountName);
        account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        account->setAccountID(QStringLiteral("7"));
        account->setValid(true);
        EXPECT_TRUE(mainContext().save(&error)) << describe(error);
        auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
        credentials.accessToken = QString::fromLatin1(token);
        EXPECT_TRUE(VLServiceAccountCredentialsManager(*service).store().createOrUpdateAccessToken(
            credentials, &error))
            << describe(error);
        return account;
    }
    // GitHub Enterprise on the loopback server, where the store's token account "ada" has her
    // repository "tools".
    struct ServiceOfAda {
        GitHubDialect dialect{Token, "/api/v3"};
        LoopbackHTTPServer server{[this](const auto& request) { return dialect.answer(request); }};
    };
    std::unique_ptr<ServiceOfAda> serveToolsOfAda()
    {
        auto service = std::make_unique<ServiceOfAda>();
        service->dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
        service->dialect.addUserRepository(101, QStringLiteral("ada"), 7, QStringLiteral("tools"));
        service->dialect.setHost(service->server.url());
        account(Type::GitHubEnterprise, service->server.url(), QStringLiteral("ada"));
        return service;
    }
    // A repository with these remotes, their records read by a reload of the remotes.
    std::shared_ptr<VLGitRepository> repositoryWithRemotes(const QString& folder,
                                                           const QList<QStringList>& remotes)
    {
        folders.makeRepository(folder);
        for (const QStringList& remote : remotes)
            folders.git({"remote", "add", "--", remote[0], remote[1]}, folder);
        auto record = makeRecord(folder);
        std::atomic<bool> done = false;
        VLGitRemoteManager::managerWithRepository(record)->reloadWithCompletionHandler(
            [&](const ErrorPtr& error) {
                EXPECT_FALSE(error) << describe(error);
                done = true;
            });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        drainMainQueue();
        EXPECT_EQ(record->allRemotes().size(), remotes.size());
        return record;
    }
    // Runs the linking once; answers its error, how often it ended and (when asked) its log.
    ErrorPtr link(const std::shared_ptr<VLGitRepository>& record, int* ends, QString* log = nullptr)
    {
        auto action = std::make_shared<VLGitUpdateRemotesToServiceRepositoriesAction>(record);
        std::atomic<int> calls = 0;
        ErrorPtr outcome;
        action->performActionWithCompletionHandler([&](const ErrorPtr& error) {
            outcome = error;
            ++calls;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return calls.load() > 0; }, 30000));
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        pumpMainQueueUntil([] { return false; }, 200);
        drainMainQueue();
        *ends = calls;
        if (log)
            *log = action->logString();
        return outcome;
    }
    QString linkedName(const VLGitRepository& record, const QString& remote)
    {
        for (const auto& candidate : record.allRemotes())
            if (candidate->name() == remote)
                return candidate->serviceRepository() ? candidate->serviceRepository()->name() : QString();
        return QStringLiteral("<no remote>");
    }
};

} // namespace

TEST(RemoteLinksSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("RemoteLinks.*"), &output))
        << output.constData();
}

// Every form of a remote URL (https with and without ".git" or a user, scp-style and ssh) is
// linked to the repository it names, in one run that ends once; a run over remotes that are all
// linked asks nothing; a remote naming a repository the service does not know fails the run
// without keeping the others from their links, and the detailed log names the one that failed.
TEST_F(RemoteLinks, everyFormOfARemoteURLIsLinkedToItsRepository)
{
    GitHubDialect dialect(Token, "/api/v3");
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    dialect.addUserRepository(101, QStringLiteral("ada"), 7, QStringLiteral("tools"));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    dialect.setHost(server.url());
    account(Type::GitHubEnterprise, server.url(), QStringLiteral("ada"));
    const QString http = server.url().toString();
    const QString host = server.url().host();
    const auto record = repositoryWithRemotes(
        QStringLiteral("repo"),
        {{"plain", http + "/ada/tools.git"},
         {"bare", http + "/ada/tools"},
         {"user", QStringLiteral("http://ada@%1/ada/tools.git").arg(server.url().authority())},
         {"scp", QStringLiteral("git@%1:ada/tools.git").arg(host)},
         {"ssh", QStringLiteral("ssh://git@%1/ada/tools").arg(host)}});

    int ends = 0;
    const ErrorPtr error = link(record, &ends);
    ASSERT_FALSE(error) << describe(error);
    EXPECT_EQ(ends, 1);
    for (const char* remote : {"plain", "bare", "user", "scp", "ssh"})
        EXPECT_EQ(linkedName(*record, QLatin1String(remote)), QStringLiteral("tools")) << remote;

    const qsizetype asked = server.requests().size();
    ASSERT_FALSE(link(record, &ends));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(server.requests().size(), asked) << "every remote was validly linked";

    const auto again =
        repositoryWithRemotes(QStringLiteral("other"),
                              {{"origin", http + "/ada/tools.git"}, {"missing", http + "/ada/missing.git"}});
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsDetailedLoggingEnabled),
                                                  true);
    QString log;
    const ErrorPtr failed = link(again, &ends, &log);
    EXPECT_TRUE(log.contains(QStringLiteral("Fetching service repository 'missing' failed\n")))
        << log.toStdString();
    EXPECT_TRUE(VLServiceErrors::isServiceError(failed, VLServiceErrorCode::VLServiceResourceNotFoundError))
        << describe(failed);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(linkedName(*again, QStringLiteral("origin")), QStringLiteral("tools"));
    EXPECT_TRUE(linkedName(*again, QStringLiteral("missing")).isEmpty());
}

// A remote whose URL names no account (none, or ssh's shared user) is read with the token of the
// account owning its repository, not the first account's, which the service does not let see a
// private repository of another.
TEST_F(RemoteLinks, aPrivateRepositoryOfTheSecondAccountIsLinkedThroughItsOwner)
{
    const QByteArray bobsToken = "ghp_bob456789abcdefghijABCDEFGHIJ";
    GitHubDialect dialect(Token, "/api/v3");
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    dialect.addUserRepository(102, QStringLiteral("bob"), 8, QStringLiteral("secret"));
    LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request& request) {
        if (request.target.contains("/repos/bob/") && !request.header("Authorization").contains(bobsToken))
            return LoopbackHTTPServer::Reply{404, R"({"message":"Not Found"})"};
        LoopbackHTTPServer::Request asked = request;
        asked.headers.replace(bobsToken, Token);
        return dialect.answer(asked);
    });
    dialect.setHost(server.url());
    account(Type::GitHubEnterprise, server.url(), QStringLiteral("ada"));
    account(Type::GitHubEnterprise, server.url(), QStringLiteral("bob"), {}, bobsToken);
    const auto record = repositoryWithRemotes(
        QStringLiteral("repo"), {{"https", server.url().toString() + "/bob/secret.git"},
                                 {"scp", QStringLiteral("git@%1:bob/secret.git").arg(server.url().host())}});

    int ends = 0;
    const ErrorPtr error = link(record, &ends);
    EXPECT_FALSE(error) << describe(error);
    EXPECT_EQ(linkedName(*record, QStringLiteral("https")), QStringLiteral("secret"));
    EXPECT_EQ(linkedName(*record, QStringLiteral("scp")), QStringLiteral("secret"));
}

// Zero, one and two remotes to fetch: the run ends once, at once for none.
TEST_F(RemoteLinks, aRunEndsOnceForZeroOneAndTwoRemotes)
{
    GitHubDialect dialect(Token, "/api/v3");
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    dialect.addUserRepository(101, QStringLiteral("ada"), 7, QStringLiteral("tools"));
    dialect.addUserRepository(102, QStringLiteral("ada"), 7, QStringLiteral("saw"));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    dialect.setHost(server.url());
    account(Type::GitHubEnterprise, server.url(), QStringLiteral("ada"));
    const QString http = server.url().toString();
    const struct {
        const char* folder;
        QList<QStringList> remotes;
        qsizetype requests;
    } cases[] = {
        {"none", {}, 0},
        {"elsewhere", {{"origin", "https://unknown.example.com/ada/tools.git"}}, 0},
        {"one", {{"origin", http + "/ada/tools.git"}}, 1},
        {"two", {{"origin", http + "/ada/tools.git"}, {"fork", http + "/ada/saw.git"}}, 2},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.folder);
        const qsizetype before = server.requests().size();
        const auto record = repositoryWithRemotes(QLatin1String(entry.folder), entry.remotes);
        int ends = 0;
        const ErrorPtr error = link(record, &ends);
        EXPECT_FALSE(error) << describe(error);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(server.requests().size() - before, entry.requests);
    }
}

// A GitLab project two groups deep brings its group chain: the groups are stored in their place
// among the user's, the project under its group, and the remote is linked to it.
TEST_F(RemoteLinks, aGitLabProjectInASubgroupBringsItsGroupChain)
{
    GitLabDialect dialect(Token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    dialect.addGroup(10, QStringLiteral("tools"));
    dialect.addGroup(11, QStringLiteral("inner"), 10);
    dialect.addProject(2000, QStringLiteral("hammer"), 11);
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    dialect.setHost(server.url());
    const auto ada = account(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));
    const auto record = repositoryWithRemotes(
        QStringLiteral("repo"), {{"origin", server.url().toString() + "/tools/inner/hammer.git"}});

    int ends = 0;
    const ErrorPtr error = link(record, &ends);
    ASSERT_FALSE(error) << describe(error);
    EXPECT_EQ(linkedName(*record, QStringLiteral("origin")), QStringLiteral("hammer"));
    const auto inner = ada->organizationOrGroupForAccountID(QStringLiteral("11"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->username(), QStringLiteral("tools/inner"));
    ASSERT_TRUE(inner->parentGroup());
    EXPECT_EQ(inner->parentGroup()->accountID(), QStringLiteral("10"));
    QStringList asked;
    for (const auto& request : server.requests())
        asked.append(QString::fromLatin1(request.target));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("/api/v4/projects/tools%2Finner%2Fhammer"),
                                  QStringLiteral("/api/v4/groups/11"), QStringLiteral("/api/v4/groups/10")}));
}

// A Bitbucket Server project's and a user's own repository, and an Azure DevOps Server project's,
// are each asked for alone by their owner and name, and their remotes linked to them.
TEST_F(RemoteLinks, aServerRepositoryOfAProjectOrAUserIsLinkedByItsOwnRequest)
{
    StashDialect stash(Token, QStringLiteral("ada"));
    stash.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    stash.addProject(20, QStringLiteral("TOOLS"), QStringLiteral("Tools"));
    stash.addRepository(300, QStringLiteral("hammer"), QStringLiteral("TOOLS"));
    stash.addRepository(301, QStringLiteral("notes"));
    LoopbackHTTPServer stashHost([&](const auto& request) { return stash.answer(request); });
    account(Type::Stash, stashHost.url(), QStringLiteral("ada"));
    AzureDevOpsDialect azure(Token, QStringLiteral("acme"));
    azure.setUser(QStringLiteral("6f9a0000-0000-4000-8000-000000000007"), QStringLiteral("ada@example.test"),
                  QStringLiteral("Ada"));
    azure.addProject(QStringLiteral("p-Tools"), QStringLiteral("Tools"));
    azure.addRepository(QStringLiteral("g-1"), QStringLiteral("saw"), QStringLiteral("p-Tools"));
    LoopbackHTTPServer azureHost([&](const auto& request) { return azure.answer(request); });
    account(Type::AzureDevOpsServer, azureHost.url(), QStringLiteral("ada"), QStringLiteral("acme"));
    const struct {
        const char* remote;
        QString url;
        const LoopbackHTTPServer* host;
        QString asked;
        QString linked;
    } cases[] = {
        {"project", stashHost.url().toString() + "/scm/tools/hammer.git", &stashHost,
         "/rest/api/1.0/projects/tools/repos/hammer", "hammer"},
        {"personal", stashHost.url().toString() + "/scm/~ada/notes.git", &stashHost,
         "/rest/api/1.0/users/ada/repos/notes", "notes"},
        {"azure", azureHost.url().toString() + "/acme/Tools/_git/saw", &azureHost,
         "/acme/Tools/_apis/git/repositories/saw", "saw"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.remote);
        const qsizetype before = entry.host->requests().size();
        const auto record = repositoryWithRemotes(QLatin1String(entry.remote), {{"origin", entry.url}});
        int ends = 0;
        const ErrorPtr error = link(record, &ends);
        EXPECT_FALSE(error) << describe(error);
        EXPECT_EQ(linkedName(*record, QStringLiteral("origin")), entry.linked);
        ASSERT_GT(entry.host->requests().size(), before);
        EXPECT_EQ(QUrl(QString::fromLatin1(entry.host->requests().at(before).target)).path(), entry.asked);
    }
}

// What the user sees: after a reload of the remotes, a remote that points at one of the account's
// repositories is linked to it.
TEST_F(RemoteLinks, aRemotesReloadLinksTheRemote)
{
    VLRemotesInitializer::install();
    const auto service = serveToolsOfAda();
    folders.makeRepository(QStringLiteral("repo"));
    folders.git({"remote", "add", "--", "origin", service->server.url().toString() + "/ada/tools.git"},
                "repo");
    const auto record = makeRecord(QStringLiteral("repo"));

    const auto controller = VLGitRepositoryController::actionControllerWithRepository(record);
    controller->reloadWithOptions(qint64(VLGitReloadRepositoryOption::Remotes));
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return linkedName(*record, QStringLiteral("origin")) == QLatin1String("tools"); }, 30000))
        << linkedName(*record, QStringLiteral("origin")).toStdString();
}

// A remote pointed at one of the account's repositories in a terminal is linked to it by the
// reload the repository watcher makes of the changed configuration, without a refresh.
TEST_F(RemoteLinks, aRemoteRepointedInATerminalIsLinkedByTheWatchersReload)
{
    VLRemotesInitializer::install();
    const auto service = serveToolsOfAda();
    const auto record = repositoryWithRemotes(
        QStringLiteral("repo"),
        {{QStringLiteral("origin"),
          QUrl::fromLocalFile(folders.path(QStringLiteral("elsewhere.git"))).toString()}});
    EXPECT_EQ(linkedName(*record, QStringLiteral("origin")), QString());
    VLGitWorkingTreeWatcher& watcher = VLGitWorkingTreeWatcher::sharedWatcher();
    watcher.startWatchingRepository(record);
    const auto stop = qScopeGuard([&] { watcher.stopWatchingRepository(record->objectID()); });
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return watcher.numberOfWatchesForRepository(record->objectID()) > 0; }));

    folders.git({"remote", "set-url", "origin", service->server.url().toString() + "/ada/tools.git"}, "repo");
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return linkedName(*record, QStringLiteral("origin")) == QLatin1String("tools"); }, 30000))
        << linkedName(*record, QStringLiteral("origin")).toStdString();
}
