#include "AzureDevOpsDialect.h"
#include "BeanstalkDialect.h"
#include "BitbucketDialect.h"
#include "ErrorDescription.h"
#include "GitHubDialect.h"
#include "GitLabDialect.h"
#include "HostingAPIClient.h"
#include "KDKeychain.h"
#include "LoopbackHTTPServer.h"
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "ServicesKeyring.h"
#include "StashDialect.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceAccountManager.h"
#include "VLServiceAccountSyncManager.h"
#include "VLServiceActivityManager.h"
#include "VLServiceErrors.h"
#include "VLServiceNotificationManager.h"
#include "VLServiceOperation.h"
#include "VLServiceOrganizationManager.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryFetchInfo.h"
#include "VLServiceRepositoryManager.h"
#include "VLServiceUpdateAccountOperation.h"
#include "VLServiceUpdateRepositoriesOperation.h"

#include <QUrlQuery>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using Type = VLServiceType;
using Code = VLServiceErrorCode;

// A loopback port held bound and never listened on, so that a connection to it is refused: a port
// closed again may go to the next server that listens, another test's on a busy machine.
class RefusingPort {
public:
    RefusingPort()
        : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~RefusingPort()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    // 0 when no port could be had.
    quint16 port() const { return m_port; }

private:
    int m_socket;
    quint16 m_port = 0;
};

const QByteArray Token = "glpat-0123456789abcdefghij";

// Accounts syncing with the loopback server through the real clients, queue and store; their
// tokens on the real keychain (a daemon on a private bus).
class Sync : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        VLServiceActivityManager::sharedManager().removeAllServiceActivities();
        saves = std::make_shared<std::atomic<int>>(0);
        saveObserver = NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(ManagedObjectContextDidSaveNotification), nullptr,
            [counter = saves](const Notification&) { ++*counter; });
        notifications.record(VLServiceAccountsDidUpdateNotification);
        notifications.record(VLServiceRepositoriesDidUpdateNotification);
    }
    void TearDown() override
    {
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    // A token account of the type on a service whose API is the server.
    std::shared_ptr<VLServiceAccount>
    account(Type type, const QUrl& apiURL, const QString& username, const QByteArray& token = Token,
            VLServiceAccountAuthenticationMethod method = VLServiceAccountAuthenticationMethod::PrivateToken,
            const QString& accountName = {})
    {
        ErrorPtr error;
        std::shared_ptr<VLService> service;
        if (VLService::isPublicServiceType(type)) {
            service = VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error);
            service->setApiURL(apiURL);
        } else {
            service = VLService::fetchOrCreatePrivateServiceWithType(type, apiURL, mainContext(), &error);
        }
        auto account = VLServiceAccount::userServiceAccountWithService(service, username);
        account->setAuthenticationMethod(method);
        if (!accountName.isEmpty())
            account->setAccountName(accountName);
        account->setValid(true);
        EXPECT_TRUE(mainContext().save(&error)) << describe(error);
        auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
        credentials.accessToken = QString::fromLatin1(token);
        EXPECT_TRUE(VLServiceAccountCredentialsManager(*service).store().createOrUpdateAccessToken(
            credentials, &error))
            << describe(error);
        return account;
    }
    ErrorPtr reloadAll(const VLServiceAccount& account, bool force = true)
    {
        std::atomic<bool> done{false};
        ErrorPtr outcome;
        VLServiceAccountSyncManager::sharedManager().reloadAllOfServiceAccount(account, force,
                                                                               [&](const ErrorPtr& error) {
                                                                                   outcome = error;
                                                                                   done = true;
                                                                               });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 60000));
        drainMainQueue();
        return outcome;
    }
    ErrorPtr reloadRepositories(const VLServiceAccount& account)
    {
        std::atomic<bool> done{false};
        ErrorPtr outcome;
        VLServiceRepositoryManager().reloadWithServiceAccount(account, [&](const ErrorPtr& error) {
            outcome = error;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 60000));
        drainMainQueue();
        return outcome;
    }
    QStringList repositoryNames(const VLServiceAccount& account)
    {
        QStringList names;
        for (const auto& repository : account.allRepositories())
            names.append(repository->name());
        return names;
    }
    QString allActivityText()
    {
        QString text;
        for (const auto& activity : VLServiceActivityManager::sharedManager().activities()) {
            if (activity->progress())
                text += activity->progress()->output();
            if (activity->error())
                text += activity->error()->debugDescription();
            for (auto it = activity->parameters().begin(); it != activity->parameters().end(); ++it)
                text += it.value().toString();
        }
        return text;
    }

    std::shared_ptr<std::atomic<int>> saves;
    ObserverToken saveObserver;
};

} // namespace

TEST(SyncSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("Sync.*"), &output))
        << output.constData();
}

// A GitLab CE/EE account syncs whole: profile, nested groups, 250 projects in three pages; the
// same sync again writes and announces nothing; and no token shows in what the log keeps.
TEST_F(Sync, aServerAccountSyncsPageByPageAndAnUnchangedResyncWritesNothing)
{
    GitLabDialect dialect(Token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    dialect.addGroup(10, QStringLiteral("tools"));
    dialect.addGroup(11, QStringLiteral("inner"), 10);
    for (int i = 0; i < 250; ++i)
        dialect.addProject(1000 + i, QStringLiteral("project-%1").arg(i));
    dialect.addProject(2000, QStringLiteral("hammer"), 11);
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto ada = account(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));

    const ErrorPtr first = reloadAll(*ada);
    ASSERT_FALSE(first) << describe(first);
    EXPECT_EQ(ada->fullName(), QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(ada->accountID(), QStringLiteral("7"));
    EXPECT_EQ(ada->allRepositories().size(), 250);
    const auto inner = ada->organizationOrGroupForAccountID(QStringLiteral("11"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->username(), QStringLiteral("tools/inner"));
    EXPECT_EQ(repositoryNames(*inner), QStringList{QStringLiteral("hammer")});
    int projectPages = 0;
    for (const auto& request : server.requests())
        if (request.target.startsWith("/api/v4/projects?"))
            ++projectPages;
    EXPECT_EQ(projectPages, 3);

    saves->store(0);
    notifications.clear();
    ASSERT_FALSE(reloadAll(*ada));
    EXPECT_EQ(saves->load(), 0) << "an unchanged re-sync writes no record";
    EXPECT_TRUE(notifications.isEmpty()) << "and posts no notification";

    const QString logged = allActivityText();
    EXPECT_TRUE(logged.contains(QStringLiteral("Fetching ")));
    EXPECT_FALSE(logged.contains(QString::fromLatin1(Token)));
}

// Each sync's end is told after every notification of what it stored: whoever reads the model when
// it hears of the end hears of no change after it. A block the handler queues on the main queue
// runs after every notification posted before the end.
TEST_F(Sync, eachSyncEndsAfterItHasAnnouncedWhatItStored)
{
    using Handler = std::function<void(const ErrorPtr&)>;
    const std::pair<const char*, std::function<void(const VLServiceAccount&, Handler)>> rows[] = {
        {"profile",
         [](const VLServiceAccount& account, Handler handler) {
             VLServiceAccountSyncManager::sharedManager().reloadServiceAccount(account, true, handler);
         }},
        {"groups",
         [](const VLServiceAccount& account, Handler handler) {
             VLServiceOrganizationManager(account).reloadWithForceUpdate(true, handler);
         }},
        {"repositories",
         [](const VLServiceAccount& account, Handler handler) {
             VLServiceRepositoryManager().reloadWithServiceAccount(account, handler);
         }},
        {"everything",
         [](const VLServiceAccount& account, Handler handler) {
             VLServiceAccountSyncManager::sharedManager().reloadAllOfServiceAccount(account, true, handler);
         }},
    };
    for (const auto& [scope, start] : rows) {
        GitLabDialect dialect(Token);
        dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
        dialect.addGroup(10, QStringLiteral("tools"));
        dialect.addProject(1000, QStringLiteral("anvil"));
        dialect.addProject(2000, QStringLiteral("hammer"), 10);
        LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
        const auto ada = account(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));
        notifications.clear();

        bool ended = false;
        qsizetype heardAtTheEnd = -1;
        start(*ada, [&](const ErrorPtr&) {
            MainQueue::async([&] {
                heardAtTheEnd = notifications.all().size();
                ended = true;
            });
        });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return ended; }, 60000)) << scope;
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        EXPECT_GT(heardAtTheEnd, 0) << scope;
        EXPECT_EQ(heardAtTheEnd, notifications.all().size())
            << scope << ": a notification came after the end";
    }
}

// The faults of a paged list: a page with no entries is not the end while the service names a
// next one; an error on a later page, or a cancel, merges nothing.
TEST_F(Sync, aListIsMergedOnlyWhenEveryReportedPageArrived)
{
    GitLabDialect dialect(Token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    for (int i = 0; i < 250; ++i)
        dialect.addProject(1000 + i, QStringLiteral("p%1").arg(i));
    std::atomic<bool> silent{false};
    LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request& request) {
        LoopbackHTTPServer::Reply reply = dialect.answer(request);
        reply.silent = silent && request.target.contains("page=2");
        return reply;
    });
    const auto ada = account(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));
    ada->setAccountID(QStringLiteral("7"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));

    dialect.answerPageEmpty(2);
    ASSERT_FALSE(reloadRepositories(*ada));
    EXPECT_EQ(ada->allRepositories().size(), 150) << "page 3 followed the empty page 2";

    dialect.failPage(3, 500, QStringLiteral("500 Internal Server Error"));
    saves->store(0);
    const ErrorPtr failed = reloadRepositories(*ada);
    EXPECT_TRUE(VLServiceErrors::isServiceError(failed, Code::VLServiceInternalServerError))
        << describe(failed);
    EXPECT_EQ(saves->load(), 0);
    EXPECT_EQ(ada->allRepositories().size(), 150) << "the store is as it was";

    silent = true;
    std::atomic<bool> done{false};
    const auto operation =
        VLServiceUpdateRepositoriesOperation::operationWithManagedObjectContext(backgroundContext(), *ada);
    VLServiceQueue::sharedQueue().enqueueOperation(operation, [&](const ErrorPtr&) { done = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (const auto& request : server.requests())
            if (request.target.contains("page=2"))
                return true;
        return false;
    }));
    operation->cancel();
    // Well short of the wait for an answer, which a cancel that did not end it would take.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 20000));
    EXPECT_EQ(saves->load(), 0);
    EXPECT_FALSE(operation->changeset());
}

namespace {

// The page of a list a request asks for, from its query; 0 for none.
qint64 pageOfRequest(const LoopbackHTTPServer::Request& request)
{
    const qsizetype query = request.target.indexOf('?');
    return query < 0 ? 0
                     : QUrlQuery(QString::fromLatin1(request.target.mid(query + 1)))
                           .queryItemValue(QStringLiteral("page"))
                           .toLongLong();
}

// Ada's 250 GitLab projects, listed in three pages whose last one is held back while the list
// reloads, so that a test acts once the first two have been merged.
class ListWithHeldLastPage {
public:
    ListWithHeldLastPage()
    {
        dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
        for (int i = 0; i < 250; ++i)
            dialect.addProject(1000 + i, QStringLiteral("p%1").arg(i));
    }
    ~ListWithHeldLastPage() { holdLastPage = false; }

    // Reloads the account's list, calling meanwhile once its last page has been asked for and
    // before that page is answered.
    void reload(const VLServiceAccount& account, const std::function<void()>& meanwhile, ErrorPtr* outcome)
    {
        VLServiceRepositoryManager().reloadWithServiceAccount(account, [this](const ErrorPtr& ended) {
            reloaded = ended;
            done = true;
        });
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                for (const auto& request : server.requests())
                    if (pageOfRequest(request) == 3)
                        return true;
                return false;
            },
            30000));
        meanwhile();
        if (testing::Test::HasFatalFailure())
            return;
        holdLastPage = false;
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 60000));
        drainMainQueue();
        *outcome = reloaded;
    }

    GitLabDialect dialect{Token};
    std::atomic<bool> holdLastPage{true};
    LoopbackHTTPServer server{[this](const LoopbackHTTPServer::Request& request) {
        for (int waited = 0; pageOfRequest(request) == 3 && holdLastPage && waited < 60000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return dialect.answer(request);
    }};

private:
    std::atomic<bool> done{false};
    ErrorPtr reloaded;
};

} // namespace

// A list whose answers name its last page asks the pages after the one awaited before it has come,
// a few at a time; a cancel while one is unanswered merges nothing and asks nothing more. A body
// that proves unreadable after its headers asked the pages ahead fails the list and stores nothing.
TEST_F(Sync, aNumberedListAsksItsLaterPagesWhileOneIsAwaited)
{
    GitLabDialect gitLab(Token);
    gitLab.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    GitHubDialect gitHub(Token);
    gitHub.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    for (int i = 0; i < 500; ++i) {
        gitLab.addProject(1000 + i, QStringLiteral("p%1").arg(i));
        gitHub.addUserRepository(1000 + i, QStringLiteral("ada"), 7, QStringLiteral("p%1").arg(i));
    }
    const struct {
        const char* name;
        Type type;
        std::function<LoopbackHTTPServer::Reply(const LoopbackHTTPServer::Request&)> answer;
    } cases[] = {
        {"gitlab", Type::GitLabCEEE, [&](const auto& request) { return gitLab.answer(request); }},
        {"github", Type::GitHub, [&](const auto& request) { return gitHub.answer(request); }},
    };
    for (const auto& [name, type, answer] : cases) {
        SCOPED_TRACE(name);
        std::atomic<bool> unreadableFirstPage{false};
        LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request& request) {
            LoopbackHTTPServer::Reply reply = answer(request);
            reply.silent = !unreadableFirstPage && pageOfRequest(request) == 2;
            if (unreadableFirstPage && pageOfRequest(request) == 1)
                reply.body = R"([{"id": 1000, "name": )";
            return reply;
        });
        const auto ada = account(type, server.url(), QStringLiteral("ada"));
        ada->setAccountID(QStringLiteral("7"));
        ErrorPtr error;
        ASSERT_TRUE(mainContext().save(&error));
        const auto askedPages = [&] {
            QList<qint64> pages;
            for (const auto& request : server.requests())
                if (const qint64 page = pageOfRequest(request))
                    pages.append(page);
            return pages;
        };
        saves->store(0);
        std::atomic<bool> done{false};
        const auto operation = VLServiceUpdateRepositoriesOperation::operationWithManagedObjectContext(
            backgroundContext(), *ada);
        VLServiceQueue::sharedQueue().enqueueOperation(operation, [&](const ErrorPtr&) { done = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return askedPages().size() >= 4; }, 30000))
            << "asked: " << askedPages().size();
        QList<qint64> asked = askedPages();
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(asked, (QList<qint64>{1, 2, 3, 4})) << "page 5 waits for page 2";

        operation->cancel();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 30000));
        drainMainQueue();
        EXPECT_EQ(askedPages().size(), 4) << "nothing is asked after the cancel";
        EXPECT_EQ(saves->load(), 0);
        EXPECT_FALSE(operation->changeset());
        EXPECT_TRUE(ada->allRepositories().isEmpty());

        unreadableFirstPage = true;
        const qsizetype before = askedPages().size();
        const ErrorPtr failed = reloadRepositories(*ada);
        EXPECT_TRUE(VLServiceErrors::isServiceError(failed, Code::VLServiceInvalidResponseError))
            << describe(failed);
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        // Pages 2 and 3 may have been cancelled before they reached the server; none after them.
        const QList<qint64> askedAfterHead = askedPages().mid(before);
        EXPECT_EQ(askedAfterHead.value(0), 1);
        EXPECT_LE(*std::max_element(askedAfterHead.cbegin(), askedAfterHead.cend()), 3)
            << "nothing is asked after the unreadable page";
        EXPECT_EQ(saves->load(), 0);
        EXPECT_TRUE(ada->allRepositories().isEmpty());
    }
}

// A next page other than the one that follows is the service's to name: the list goes on from it,
// and asks ahead again from what its answers say.
TEST_F(Sync, aNumberedListFollowsTheNextPageTheServiceNames)
{
    GitLabDialect dialect(Token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    for (int i = 0; i < 500; ++i)
        dialect.addProject(1000 + i, QStringLiteral("p%1").arg(i));
    LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request& request) {
        LoopbackHTTPServer::Reply reply = dialect.answer(request);
        if (pageOfRequest(request) == 1)
            for (auto& [name, value] : reply.headers)
                if (name == "X-Next-Page")
                    value = "3";
        return reply;
    });
    const auto ada = account(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));
    ada->setAccountID(QStringLiteral("7"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));

    const ErrorPtr reloaded = reloadRepositories(*ada);
    ASSERT_FALSE(reloaded) << describe(reloaded);
    QList<qint64> asked;
    for (const auto& request : server.requests())
        if (const qint64 page = pageOfRequest(request))
            asked.append(page);
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (QList<qint64>{1, 3, 4, 5}));
    EXPECT_EQ(ada->allRepositories().size(), 400);
}

// The account's own list, reloaded alone, is merged page by page while its later pages come: should
// another context store one of its repositories meanwhile, the list is merged again over a fresh
// read and that record is the one kept, not made twice. The same list again writes and posts nothing.
TEST_F(Sync, aListMergedAsItsPagesComeKeepsWhatAnotherContextStoredMeanwhile)
{
    ListWithHeldLastPage list;
    const auto ada = account(Type::GitLabCEEE, list.server.url(), QStringLiteral("ada"));
    ada->setAccountID(QStringLiteral("7"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));

    std::shared_ptr<VLServiceRepository> stored;
    ErrorPtr outcome;
    ASSERT_NO_FATAL_FAILURE(list.reload(
        *ada,
        [&] {
            // As another reload's merge would, while the list's first pages have been merged.
            stored = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("p200"), ada);
            ASSERT_TRUE(mainContext().save(&error)) << describe(error);
        },
        &outcome));
    ASSERT_FALSE(outcome) << describe(outcome);

    QSet<QString> names;
    for (const auto& repository : ada->ownedRepositories())
        names.insert(repository->name());
    EXPECT_EQ(ada->ownedRepositories().size(), 250);
    EXPECT_EQ(names.size(), 250) << "no repository is made twice";
    const auto p200 = VLServiceRepository::fetchServiceRepositoryForOwner(ada, QStringLiteral("p200"), &error);
    ASSERT_TRUE(p200);
    EXPECT_EQ(p200->objectID(), stored->objectID());
    EXPECT_FALSE(p200->cloneURL().isEmpty()) << "the stored record took the fetched values";

    saves->store(0);
    notifications.clear();
    ASSERT_FALSE(reloadRepositories(*ada));
    EXPECT_EQ(saves->load(), 0) << "an unchanged list writes no record";
    EXPECT_TRUE(notifications.isEmpty()) << "and posts no notification";
}

// A repository made here while the account's list loads (Create Repository) is newer than the
// list, which was asked for before it existed: the list does not delete it. The next list, which
// names it, keeps it as any other.
TEST_F(Sync, aRepositoryMadeWhileTheListLoadsIsNotDeletedByIt)
{
    ListWithHeldLastPage list;
    const auto ada = account(Type::GitLabCEEE, list.server.url(), QStringLiteral("ada"));
    ada->setAccountID(QStringLiteral("7"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));

    std::shared_ptr<VLServiceRepository> made;
    ErrorPtr outcome;
    ASSERT_NO_FATAL_FAILURE(list.reload(
        *ada,
        [&] {
            made = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("made-here"), ada);
            ASSERT_TRUE(mainContext().save(&error)) << describe(error);
        },
        &outcome));
    ASSERT_FALSE(outcome) << describe(outcome);
    EXPECT_EQ(ada->ownedRepositories().size(), 251);
    EXPECT_TRUE(
        VLServiceRepository::fetchServiceRepositoryForOwner(ada, QStringLiteral("made-here"), &error));

    list.dialect.addProject(2000, QStringLiteral("made-here"));
    ASSERT_FALSE(reloadRepositories(*ada));
    EXPECT_EQ(ada->ownedRepositories().size(), 251);
    const auto kept =
        VLServiceRepository::fetchServiceRepositoryForOwner(ada, QStringLiteral("made-here"), &error);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->objectID(), made->objectID());
}

// With the account's own list asked for beside the organisations, a re-sync still deletes what
// each scope's list lost, once and in that scope, and the account's own groups stay groups it
// belongs to rather than owners it collaborates with.
TEST_F(Sync, aResyncDeletesWhatEachScopeLostOnceInItsOwnScope)
{
    GitLabDialect dialect(Token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    dialect.addGroup(10, QStringLiteral("tools"));
    dialect.addProject(1000, QStringLiteral("notes"));
    dialect.addProject(1001, QStringLiteral("drafts"));
    dialect.addProject(2000, QStringLiteral("hammer"), 10);
    dialect.addProject(2001, QStringLiteral("anvil"), 10);
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto ada = account(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));
    ASSERT_FALSE(reloadAll(*ada));
    const auto tools = ada->organizationOrGroupForAccountID(QStringLiteral("10"));
    ASSERT_TRUE(tools);
    ASSERT_EQ(repositoryNames(*tools), (QStringList{QStringLiteral("anvil"), QStringLiteral("hammer")}));
    const auto byName = [&](const VLServiceAccount& owner, const QString& name) {
        for (const auto& repository : owner.allRepositories())
            if (repository->name() == name)
                return repository->objectID();
        return ObjectID();
    };
    const ObjectID drafts = byName(*ada, QStringLiteral("drafts"));
    const ObjectID anvil = byName(*tools, QStringLiteral("anvil"));

    dialect.removeProject(1001);
    dialect.removeProject(2001);
    notifications.clear();
    ASSERT_FALSE(reloadAll(*ada));
    EXPECT_EQ(repositoryNames(*ada), QStringList{QStringLiteral("notes")});
    EXPECT_EQ(repositoryNames(*tools), QStringList{QStringLiteral("hammer")});
    QHash<ObjectID, QList<ObjectID>> deletedByScope;
    for (const auto& posted : notifications.named(VLServiceRepositoriesDidUpdateNotification))
        if (posted.changeset)
            for (const ObjectID& deleted : posted.changeset->deletedObjectIDs())
                deletedByScope[posted.userInfo
                                   .value(QLatin1String(VLServiceNotificationUserInfoServiceAccountIDKey))
                                   .value<ObjectID>()]
                    .append(deleted);
    EXPECT_EQ(deletedByScope.value(ada->objectID()), QList<ObjectID>{drafts});
    EXPECT_EQ(deletedByScope.value(tools->objectID()), QList<ObjectID>{anvil});
    EXPECT_EQ(deletedByScope.size(), 2);
    EXPECT_FALSE(tools->allCollaborators().contains(ada));
    EXPECT_EQ(ada->allOrganizations().size(), 1);
}

// An operation of the services queue that runs until it is let go, as an organisations update
// whose answer is slow.
class HeldOperation : public VLServiceOperation {
public:
    using VLServiceOperation::VLServiceOperation;
    void letGo() { setLoaded(); }

protected:
    void execute() override { waitUntilLoaded(); }
};

// The account's own list is asked for beside the organisations update but merged only after it,
// so that its owners resolve against the organisations.
TEST_F(Sync, theAccountsListIsFetchedAtOnceAndMergedAfterTheOrganisations)
{
    GitLabDialect dialect(Token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    for (int i = 0; i < 3; ++i)
        dialect.addProject(1000 + i, QStringLiteral("p%1").arg(i));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto ada = account(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));
    ada->setAccountID(QStringLiteral("7"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));

    const auto organizations = std::make_shared<HeldOperation>(backgroundContext());
    VLServiceQueue::sharedQueue().enqueueOperation(organizations, nullptr);
    const auto list =
        VLServiceUpdateRepositoriesOperation::operationWithManagedObjectContext(backgroundContext(), *ada);
    list->setMergeDependency(organizations);
    VLServiceQueue::sharedQueue().enqueueOperation(list, nullptr);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return list->progress().output().contains(QStringLiteral("Fetched 3 repositories")); }, 30000));
    EXPECT_FALSE(list->waitUntilFinished(std::chrono::milliseconds(2000)))
        << "merged while the organisations were not in";
    drainMainQueue();
    EXPECT_TRUE(ada->allRepositories().isEmpty());

    organizations->letGo();
    ASSERT_TRUE(list->waitUntilFinished(std::chrono::milliseconds(30000)));
    drainMainQueue();
    EXPECT_EQ(ada->allRepositories().size(), 3);
    ASSERT_TRUE(list->changeset());
    EXPECT_EQ(list->changeset()->insertedObjectsCount(), 3u);
}

// The organisations' lists are asked for while the operations ahead of theirs wait for the shared
// context (as behind the account list's long merge): none of them needs it before its answers are
// in, and each still merges its own list once it runs.
TEST_F(Sync, theOrganisationsListsAreAskedForWhileTheContextIsHeld)
{
    constexpr int GroupCount = 12;
    GitLabDialect dialect(Token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    for (int group = 0; group < GroupCount; ++group) {
        dialect.addGroup(10 + group, QStringLiteral("group-%1").arg(group));
        dialect.addProject(1000 + group, QStringLiteral("project-%1").arg(group), 10 + group);
    }
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> held{false};
    std::atomic<int> groupLists{0};
    LoopbackHTTPServer server([&](const auto& request) {
        if (request.target.startsWith("/api/v4/groups/") && request.target.contains("/projects?")) {
            ++groupLists;
            // The first group's list holds the context until every list was asked for.
            if (!held.exchange(true))
                backgroundContext()->perform([released] { released.wait(); });
        }
        return dialect.answer(request);
    });
    const auto ada = account(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));

    std::atomic<bool> done{false};
    ErrorPtr outcome;
    VLServiceAccountSyncManager::sharedManager().reloadAllOfServiceAccount(*ada, true,
                                                                           [&](const ErrorPtr& error) {
                                                                               outcome = error;
                                                                               done = true;
                                                                           });
    const bool allAsked = pumpMainQueueUntil([&] { return groupLists.load() == GroupCount; }, 30000);
    EXPECT_TRUE(allAsked) << groupLists.load() << " of " << GroupCount
                          << " groups' lists asked for while the context was held";
    EXPECT_FALSE(done.load()) << "ended while the context was held";
    release.set_value();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 60000));
    drainMainQueue();
    ASSERT_FALSE(outcome) << describe(outcome);
    EXPECT_EQ(groupLists.load(), GroupCount) << "each list asked for once";
    const auto repositories = ada->allAccessibleRepositories();
    ASSERT_EQ(repositories.size(), GroupCount);
    for (const auto& repository : repositories) {
        ASSERT_TRUE(repository->account()) << repository->name().toStdString();
        EXPECT_EQ(repository->name(),
                  QStringLiteral("project-%1").arg(repository->account()->accountID().toInt() - 10))
            << "merged under its own group";
    }
}

TEST_F(Sync, aRefusedTokenMarksTheAccountInvalidAndAnUnreachableHostOffline)
{
    GitHubDialect dialect("another-token");
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto ada = account(Type::GitHub, server.url(), QStringLiteral("ada"));
    ErrorPtr error;
    EXPECT_FALSE(VLServiceAccountSyncManager::sharedManager().reloadServiceAccount(*ada, true, &error));
    EXPECT_TRUE(VLServiceErrors::isServiceError(error, Code::VLServiceAuthenticationError))
        << describe(error);
    EXPECT_EQ(error->userInfo().value(QString::fromLatin1(VLServiceAPIResponseBodyErrorKey)).toString(),
              QStringLiteral("Bad credentials"));
    drainMainQueue();
    EXPECT_FALSE(ada->isValid());

    const RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    const QUrl unreachable(QStringLiteral("http://127.0.0.1:%1").arg(refusing.port()));
    const auto grace = account(Type::GitLabCEEE, unreachable, QStringLiteral("grace"));
    EXPECT_FALSE(VLServiceAccountSyncManager::sharedManager().reloadServiceAccount(*grace, true, &error));
    EXPECT_TRUE(VLServiceErrors::isServiceError(error, Code::VLServiceURLConnectionError)) << describe(error);
    drainMainQueue();
    EXPECT_TRUE(grace->isOffline());
    EXPECT_FALSE(error->debugDescription().contains(QString::fromLatin1(Token)));
}

// A rate-limited answer says how long the service asks to wait (its Retry-After, else the reset of
// its quota), GitHub's secondary limit (403 with a Retry-After) included: "in a few seconds" would
// have the user retry in vain for an hour.
TEST_F(Sync, aRateLimitedAnswerSaysWhenToTryAgain)
{
    const QByteArray inAnHour = QByteArray::number(QDateTime::currentSecsSinceEpoch() + 3600);
    const struct {
        Type type;
        int status;
        QList<std::pair<QByteArray, QByteArray>> headers;
        const char* wait;
    } rows[] = {
        {Type::GitHub, 403, {{"Retry-After", "120"}}, "in 2 minutes"},
        {Type::GitHub,
         403,
         {{"X-RateLimit-Remaining", "0"}, {"X-RateLimit-Reset", inAnHour}},
         "in 60 minutes"},
        {Type::GitHub, 429, {{"Retry-After", "61"}}, "in 2 minutes"},
        {Type::GitLab, 429, {{"Retry-After", "600"}, {"RateLimit-Reset", inAnHour}}, "in 10 minutes"},
        {Type::GitLab, 429, {{"RateLimit-Remaining", "0"}, {"RateLimit-Reset", inAnHour}}, "in 60 minutes"},
        {Type::GitLab, 429, {}, "in a few seconds"},
    };
    int index = 0;
    for (const auto& row : rows) {
        LoopbackHTTPServer server([&](const auto&) {
            LoopbackHTTPServer::Reply reply;
            reply.status = row.status;
            reply.body = R"({"message":"API rate limit exceeded"})";
            reply.headers = row.headers;
            return reply;
        });
        const auto ada = account(row.type, server.url(), QStringLiteral("ada%1").arg(++index));
        ErrorPtr error;
        EXPECT_FALSE(VLServiceAccountSyncManager::sharedManager().reloadServiceAccount(*ada, true, &error));
        EXPECT_TRUE(VLServiceErrors::isServiceError(error, Code::VLServiceRateLimitExceededError))
            << row.status << " " << describe(error);
        EXPECT_TRUE(error && error->localizedFailureReason().contains(QString::fromLatin1(row.wait)))
            << row.wait << ": " << describe(error);
        EXPECT_EQ(error ? error->localizedDescription() : QString(),
                  QStringLiteral("Service rate limit reached"));
        drainMainQueue();
        EXPECT_TRUE(ada->isValid());
    }
}

// A token the keychain no longer holds ends the reload with the keychain's error: nothing goes to
// the service without it, so the account is not marked invalid by a refusal.
TEST_F(Sync, aTokenRemovedFromTheKeychainSendsNoRequest)
{
    GitLabDialect dialect(Token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto ada = account(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));
    ErrorPtr error;
    ASSERT_TRUE(VLServiceAccountSyncManager::sharedManager().reloadServiceAccount(*ada, true, &error))
        << describe(error);
    const qsizetype asked = server.requests().size();

    ASSERT_TRUE(
        VLServiceAccountCredentialsManager(*ada->service())
            .store()
            .removeTokens(VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*ada),
                          &error))
        << describe(error);
    EXPECT_FALSE(VLServiceAccountSyncManager::sharedManager().reloadServiceAccount(*ada, true, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), QString::fromLatin1(KDKeychainErrorDomain)) << describe(error);
    EXPECT_EQ(error->code(), int(KDKeychainErrorCode::ItemNotFound));
    const ErrorPtr whole = reloadAll(*ada);
    EXPECT_TRUE(whole && whole->domain() == QString::fromLatin1(KDKeychainErrorDomain))
        << "the whole sync ends the same way: " << describe(whole);
    EXPECT_EQ(server.requests().size(), asked) << "no request without the token";
    drainMainQueue();
    EXPECT_TRUE(ada->isValid());
}

// The profile, the organisations and every repository list of one sync ask with the token the
// profile's update read: a token removed from the keychain once the profile or the organisations
// were asked for ends none of the lists, and the next sync finds it gone before asking anything.
TEST_F(Sync, aSyncReadsItsAccountsTokenOnceForEveryScope)
{
    for (const QByteArray& removedWhenAsked : {QByteArray("/api/v4/user"), QByteArray("/api/v4/groups?")}) {
        SCOPED_TRACE(removedWhenAsked.constData());
        GitLabDialect dialect(Token);
        dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
        for (int group = 0; group < 6; ++group)
            dialect.addGroup(10 + group, QStringLiteral("group-%1").arg(group));
        for (int project = 0; project < 12; ++project)
            dialect.addProject(1000 + project, QStringLiteral("project-%1").arg(project),
                               project < 6 ? 0 : 10 + project % 6);
        std::function<void()> whenAsked;
        LoopbackHTTPServer server([&](const auto& request) {
            if (request.target.startsWith(removedWhenAsked) && whenAsked)
                std::exchange(whenAsked, nullptr)();
            return dialect.answer(request);
        });
        const auto ada = account(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));
        const auto credentials =
            VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*ada);
        const VLServiceAccountCredentialsManager manager(*ada->service());
        ErrorPtr removed;
        whenAsked = [&] { manager.store().removeTokens(credentials, &removed); };

        const ErrorPtr first = reloadAll(*ada);
        ASSERT_FALSE(first) << describe(first);
        ASSERT_FALSE(removed) << describe(removed);
        EXPECT_EQ(ada->allRepositories().size(), 6);
        EXPECT_EQ(ada->allAccessibleRepositories().size(), 6) << "every group's list came in";
        int groupLists = 0;
        for (const auto& request : server.requests()) {
            EXPECT_EQ(request.header("PRIVATE-TOKEN"), Token) << request.target.constData();
            groupLists +=
                request.target.contains("/projects?") && request.target.startsWith("/api/v4/groups/");
        }
        EXPECT_EQ(groupLists, 6);

        const qsizetype asked = server.requests().size();
        const ErrorPtr next = reloadAll(*ada);
        EXPECT_TRUE(next && next->is(QString::fromLatin1(KDKeychainErrorDomain),
                                     int(KDKeychainErrorCode::ItemNotFound)))
            << describe(next);
        EXPECT_EQ(server.requests().size(), asked);
    }
}

TEST_F(Sync, anUnforcedReloadWithinTheIntervalAsksNothing)
{
    GitHubDialect dialect(Token);
    dialect.setUser(42, QStringLiteral("ada"), QStringLiteral("Ada"));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto ada = account(Type::GitHub, server.url(), QStringLiteral("ada"));
    ErrorPtr error;
    ASSERT_TRUE(VLServiceAccountSyncManager::sharedManager().reloadServiceAccount(*ada, true, &error))
        << describe(error);
    ASSERT_EQ(server.requests().size(), 1);

    auto unforced =
        VLServiceUpdateAccountOperation::operationWithManagedObjectContext(backgroundContext(), *ada);
    unforced->setUpdateTimeInterval(30);
    ASSERT_TRUE(VLServiceQueue::sharedQueue().runOperation(unforced, &error));
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(unforced->progress().output().endsWith(
        QStringLiteral("Skipped execution (update threshold not reached)")));
    EXPECT_TRUE(unforced->changedAttributes().isEmpty());

    ASSERT_TRUE(VLServiceAccountSyncManager::sharedManager().reloadServiceAccount(*ada, true, &error));
    EXPECT_EQ(server.requests().size(), 2) << "a forced reload always asks";
}

// An old server refuses version 4: the sync finds version 3, keeps it, and syncs through it.
TEST_F(Sync, aServerThatRefusesVersionFourIsProbedAndSyncedInVersionThree)
{
    GitLabDialect dialect(Token, {3});
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    dialect.addProject(1000, QStringLiteral("old"));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto ada = account(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));

    const ErrorPtr error = reloadAll(*ada);
    ASSERT_FALSE(error) << describe(error);
    EXPECT_EQ(ada->service()->apiVersion(), 3u);
    EXPECT_EQ(repositoryNames(*ada), QStringList{QStringLiteral("old")});
    QList<QByteArray> users;
    for (const auto& request : server.requests())
        if (request.target.endsWith("/user"))
            users.append(request.target);
    EXPECT_EQ(users, (QList<QByteArray>{"/api/v4/user", "/api/v4/user", "/api/v3/user", "/api/v3/user"}))
        << "the profile, the probe of both versions, the profile again";
}

// A self-signed server is a trust failure, not an unreachable host; the account trusts it only by
// the pinned key of the certificate it accepted, never another server's.
TEST_F(Sync, aSelfSignedServerIsTrustedOnlyByItsPinnedKey)
{
    GitHubDialect dialect(Token, "/api/v3");
    dialect.setUser(42, QStringLiteral("ada"), QStringLiteral("Ada"));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); },
                              LoopbackHTTPServer::Scheme::HTTPS);
    LoopbackHTTPServer other([](const auto&) { return LoopbackHTTPServer::Reply{}; },
                             LoopbackHTTPServer::Scheme::HTTPS);
    const auto ada = account(Type::GitHubEnterprise, server.url(), QStringLiteral("ada"));
    const auto trust = [&](const QByteArray& key) {
        ErrorPtr error;
        ada->setTrustsServer(!key.isEmpty());
        ada->setServerTrustExceptionCookie(HostingAPIClient::serverTrustExceptionCookie(
            QStringLiteral("127.0.0.1"), server.url().port(), key));
        EXPECT_TRUE(mainContext().save(&error));
    };
    ErrorPtr error;
    EXPECT_FALSE(VLServiceAccountSyncManager::sharedManager().reloadServiceAccount(*ada, true, &error));
    EXPECT_TRUE(VLServiceErrors::isServiceError(error, Code::VLServiceServerTrustError)) << describe(error);
    drainMainQueue();
    EXPECT_FALSE(ada->isOffline());

    trust(other.publicKeySHA256());
    EXPECT_FALSE(VLServiceAccountSyncManager::sharedManager().reloadServiceAccount(*ada, true, &error));
    EXPECT_TRUE(VLServiceErrors::isServiceError(error, Code::VLServiceServerTrustError)) << describe(error);

    trust(server.publicKeySHA256());
    EXPECT_TRUE(VLServiceAccountSyncManager::sharedManager().reloadServiceAccount(*ada, true, &error))
        << describe(error);
    drainMainQueue();
    EXPECT_EQ(ada->accountID(), QStringLiteral("42"));
    for (const auto& request : server.requests())
        EXPECT_TRUE(request.target.startsWith("/api/v3/")) << request.target.constData();
}

// Every other family syncs whole through its own paging: Bitbucket's "next" URLs, Bitbucket
// Server's page offsets (its user found whatever the letter case), Azure DevOps' continuation
// tokens (projects as organisations, a server's carrying their collection; a user owns no
// repositories there, so nothing is asked for the user), Beanstalk's one list (Subversion cloned
// from its https address).
TEST_F(Sync, everyFamilySyncsProfileOrganisationsAndRepositoriesThroughItsPaging)
{
    using Method = VLServiceAccountAuthenticationMethod;
    BitbucketDialect bitbucket(Token, QStringLiteral("ada"));
    bitbucket.setUser(QStringLiteral("{a-1}"), QStringLiteral("Ada Lovelace"));
    bitbucket.addWorkspace(QStringLiteral("{w-1}"), QStringLiteral("tools"), QStringLiteral("Tools"));
    for (int i = 0; i < 25; ++i)
        bitbucket.addRepository(QStringLiteral("{r-%1}").arg(i), QStringLiteral("repo-%1").arg(i));
    bitbucket.addRepository(QStringLiteral("{t-1}"), QStringLiteral("hammer"), QStringLiteral("{w-1}"));
    StashDialect stash(Token, QStringLiteral("ada"));
    stash.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    stash.addProject(20, QStringLiteral("TOOLS"), QStringLiteral("Tools"));
    for (int i = 0; i < 150; ++i)
        stash.addRepository(100 + i, QStringLiteral("repo-%1").arg(i));
    stash.addRepository(300, QStringLiteral("hammer"), QStringLiteral("TOOLS"));
    AzureDevOpsDialect azure(Token, QStringLiteral("acme"));
    azure.setUser(QStringLiteral("6f9a0000-0000-4000-8000-000000000007"), QStringLiteral("ada@example.test"),
                  QStringLiteral("Ada Lovelace"));
    azure.setPageSize(2);
    for (const char* name : {"Tools", "Web", "Docs"})
        azure.addProject(QStringLiteral("p-") + QLatin1String(name), QLatin1String(name));
    azure.addRepository(QStringLiteral("g-1"), QStringLiteral("hammer"), QStringLiteral("p-Tools"));
    azure.addRepository(QStringLiteral("g-2"), QStringLiteral("site"), QStringLiteral("p-Web"));
    BeanstalkDialect beanstalk(QStringLiteral("ada"), Token);
    beanstalk.setUser(5, QStringLiteral("Ada Lovelace"));
    beanstalk.addGitRepository(40, QStringLiteral("site"));
    beanstalk.addSubversionRepository(41, QStringLiteral("docs"),
                                      QStringLiteral("https://acme.svn.beanstalk.example.test/docs"));
    LoopbackHTTPServer bitbucketHost([&](const auto& request) { return bitbucket.answer(request); });
    LoopbackHTTPServer stashHost([&](const auto& request) { return stash.answer(request); });
    LoopbackHTTPServer azureHost([&](const auto& request) { return azure.answer(request); });
    LoopbackHTTPServer beanstalkHost([&](const auto& request) { return beanstalk.answer(request); });

    const struct {
        const char* name;
        Type type;
        const LoopbackHTTPServer* host;
        QString apiPath;
        QString username;
        Method method;
        QString accountName;
        QString accountID;
        qsizetype ownRepositories;
        QString organization;
        QString organizationAccountName;
        QStringList organizationRepositories;
        QByteArray listPath;
        int listRequests;
    } cases[] = {
        {"bitbucket",
         Type::Bitbucket,
         &bitbucketHost,
         {},
         QStringLiteral("ada"),
         Method::AccessToken,
         {},
         QStringLiteral("{a-1}"),
         25,
         QStringLiteral("tools"),
         {},
         {QStringLiteral("hammer")},
         "/2.0/repositories?",
         3},
        {"bitbucket server",
         Type::Stash,
         &stashHost,
         {},
         QStringLiteral("ADA"),
         Method::PrivateToken,
         {},
         QStringLiteral("7"),
         150,
         QStringLiteral("TOOLS"),
         {},
         {QStringLiteral("hammer")},
         "/rest/api/1.0/users/ada/repos?",
         2},
        {"azure devops",
         Type::AzureDevOps,
         &azureHost,
         {},
         QStringLiteral("ada"),
         Method::PrivateToken,
         QStringLiteral("acme"),
         QStringLiteral("6f9a0000-0000-4000-8000-000000000007"),
         0,
         QStringLiteral("Tools"),
         {},
         {QStringLiteral("hammer")},
         "/acme/_apis/projects?",
         2},
        {"azure devops server",
         Type::AzureDevOpsServer,
         &azureHost,
         {},
         QStringLiteral("ada"),
         Method::PrivateToken,
         QStringLiteral("acme"),
         QStringLiteral("6f9a0000-0000-4000-8000-000000000007"),
         0,
         QStringLiteral("Tools"),
         QStringLiteral("acme"),
         {QStringLiteral("hammer")},
         "/acme/_apis/projects?",
         2},
        {"beanstalk",
         Type::Beanstalk,
         &beanstalkHost,
         QStringLiteral("/api"),
         QStringLiteral("ada"),
         Method::PrivateToken,
         QStringLiteral("acme"),
         QStringLiteral("5"),
         2,
         {},
         {},
         {},
         "/api/repositories.json",
         1},
    };
    QHash<QString, std::shared_ptr<VLServiceAccount>> accounts;
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const qsizetype before = entry.host->requests().size();
        const QUrl apiURL = entry.host->url().resolved(QUrl(entry.apiPath));
        const auto ada = account(entry.type, apiURL, entry.username, Token, entry.method, entry.accountName);
        accounts.insert(QLatin1String(entry.name), ada);
        const ErrorPtr error = reloadAll(*ada);
        ASSERT_FALSE(error) << describe(error);
        EXPECT_EQ(ada->fullName(), QStringLiteral("Ada Lovelace"));
        EXPECT_EQ(ada->accountID(), entry.accountID);
        EXPECT_EQ(ada->allRepositories().size(), entry.ownRepositories);
        int listRequests = 0;
        for (const auto& request : entry.host->requests().mid(before))
            if (request.target.startsWith(entry.listPath))
                ++listRequests;
        EXPECT_EQ(listRequests, entry.listRequests);
        if (entry.organization.isEmpty())
            continue;
        std::shared_ptr<VLServiceAccount> organization;
        for (const auto& candidate : ada->allOrganizations())
            if (candidate->username() == entry.organization)
                organization = candidate;
        ASSERT_TRUE(organization);
        EXPECT_EQ(organization->accountName(), entry.organizationAccountName);
        EXPECT_EQ(repositoryNames(*organization), entry.organizationRepositories);
    }
    // A Bitbucket Server names the pages of its users and projects by their "self" links.
    const auto server = accounts.value(QStringLiteral("bitbucket server"));
    EXPECT_EQ(server->webURL(), QUrl(QStringLiteral("https://stash.example.test/users/ada")));
    for (const auto& organization : server->allOrganizations())
        EXPECT_EQ(organization->webURL(), QUrl(QStringLiteral("https://stash.example.test/projects/TOOLS")));
    int repositoryLists = 0;
    for (const auto& request : azureHost.requests())
        if (request.target.contains("/_apis/git/repositories"))
            ++repositoryLists;
    EXPECT_EQ(repositoryLists, 2 * 3) << "one list per project, none for the user";

    std::shared_ptr<VLServiceRepository> docs;
    for (const auto& repository : accounts.value(QStringLiteral("beanstalk"))->allRepositories())
        if (repository->name() == QLatin1String("docs"))
            docs = repository;
    ASSERT_TRUE(docs);
    EXPECT_EQ(docs->cloneURL(), QUrl(QStringLiteral("https://acme.svn.beanstalk.example.test/docs")));
    EXPECT_TRUE(docs->sshURLString().isEmpty());
}

// A "next" URL is the service's word, not an order: one that leaves the API's address (another
// port here) is not asked, the credentials go nowhere else, the list ends with an error after its
// first page, and nothing is merged.
TEST_F(Sync, aNextPageOutsideTheAPIIsNeverAsked)
{
    BitbucketDialect dialect(Token, QStringLiteral("ada"));
    dialect.setUser(QStringLiteral("{a-1}"), QStringLiteral("Ada"));
    for (int i = 0; i < 15; ++i)
        dialect.addRepository(QStringLiteral("{r-%1}").arg(i), QStringLiteral("repo-%1").arg(i));
    LoopbackHTTPServer elsewhere([](const auto&) { return LoopbackHTTPServer::Reply{}; });
    std::unique_ptr<LoopbackHTTPServer> server;
    server = std::make_unique<LoopbackHTTPServer>([&](const auto& request) {
        LoopbackHTTPServer::Reply reply = dialect.answer(request);
        reply.body.replace(server->url().authority().toLatin1(), elsewhere.url().authority().toLatin1());
        return reply;
    });
    const auto ada = account(Type::Bitbucket, server->url(), QStringLiteral("ada"), Token,
                             VLServiceAccountAuthenticationMethod::AccessToken);
    ada->setAccountID(QStringLiteral("{a-1}"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));

    error = reloadRepositories(*ada);
    EXPECT_TRUE(VLServiceErrors::isServiceError(error, Code::VLServiceInvalidResponseError))
        << describe(error);
    EXPECT_EQ(VLServiceErrors::serviceMessageOfServiceError(error),
              QStringLiteral("The service named a next page outside its address, on “%1”: the list "
                             "ends here.")
                  .arg(elsewhere.url().authority()));
    EXPECT_TRUE(elsewhere.requests().isEmpty());
    int pages = 0;
    for (const auto& request : server->requests())
        pages += request.target.contains("/repositories");
    EXPECT_EQ(pages, 1) << "the first page is not asked again";
    EXPECT_TRUE(ada->allRepositories().isEmpty());
}

// A stored repository is fetched again under its owner's name (an organisation's too) and its
// values merged; nothing else of the account changes.
TEST_F(Sync, aStoredRepositoryIsFetchedAgainUnderItsOwnersName)
{
    GitHubDialect dialect(Token, "/api/v3");
    dialect.setUser(42, QStringLiteral("ada"), QStringLiteral("Ada"));
    dialect.addUserRepository(101, QStringLiteral("ada"), 42, QStringLiteral("tools"));
    dialect.addOrganization(50, QStringLiteral("guild"));
    dialect.addOrganizationRepository(QStringLiteral("guild"), 201, QStringLiteral("charter"));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto ada = account(Type::GitHubEnterprise, server.url(), QStringLiteral("ada"));
    ASSERT_FALSE(reloadAll(*ada));
    const auto guild = ada->organizationOrGroupForAccountID(QStringLiteral("50"));
    ASSERT_TRUE(guild);
    ASSERT_EQ(guild->allRepositories().size(), 1);
    ASSERT_EQ(ada->allRepositories().size(), 1);
    for (const auto& repository : {guild->allRepositories().first(), ada->allRepositories().first()}) {
        SCOPED_TRACE(repository->name().toStdString());
        repository->setUserDescription(QStringLiteral("stale"));
        ErrorPtr error;
        ASSERT_TRUE(mainContext().save(&error));
        const qsizetype before = server.requests().size();
        std::atomic<bool> done{false};
        ErrorPtr outcome;
        VLServiceRepositoryManager().reloadRepository(*repository, [&](const ErrorPtr& e) {
            outcome = e;
            done = true;
        });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 30000));
        drainMainQueue();
        EXPECT_FALSE(outcome) << describe(outcome);
        EXPECT_EQ(repository->userDescription(), QStringLiteral("About ") + repository->name());
        ASSERT_EQ(server.requests().size(), before + 1);
        EXPECT_EQ(
            QString::fromLatin1(server.requests().last().target),
            QStringLiteral("/api/v3/repos/%1/%2").arg(repository->account()->username(), repository->name()));
    }
    EXPECT_EQ(ada->allRepositories().size(), 1) << "nothing else was touched";
}

// A host edited on the account (the server moved) takes the account to that server's service; its
// organisations' next sync finds them there too, and their repositories are asked of the new host.
TEST_F(Sync, anOrganisationFollowsItsAccountToTheHostItWasMovedTo)
{
    GitHubDialect dialect(Token, "/api/v3");
    dialect.setUser(42, QStringLiteral("ada"), QStringLiteral("Ada"));
    dialect.addOrganization(50, QStringLiteral("guild"));
    dialect.addOrganizationRepository(QStringLiteral("guild"), 201, QStringLiteral("charter"));
    LoopbackHTTPServer oldHost([&](const auto& request) { return dialect.answer(request); });
    LoopbackHTTPServer newHost([&](const auto& request) { return dialect.answer(request); });
    const auto ada = account(Type::GitHubEnterprise, oldHost.url(), QStringLiteral("ada"));
    ASSERT_FALSE(reloadAll(*ada));
    ASSERT_TRUE(ada->organizationOrGroupForAccountID(QStringLiteral("50")));

    auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*ada);
    credentials.serviceAPIURL = newHost.url();
    credentials.accessToken = QString::fromLatin1(Token);
    ErrorPtr error;
    ASSERT_TRUE(VLServiceAccountManager(ManagedObjectContext::mainContext())
                    .updateServiceAccount(ada, credentials, &error))
        << describe(error);
    const qsizetype askedOfOldHost = oldHost.requests().size();
    ASSERT_FALSE(reloadAll(*ada));

    const auto guild = ada->organizationOrGroupForAccountID(QStringLiteral("50"));
    ASSERT_TRUE(guild);
    EXPECT_EQ(guild->service()->apiURL().toString(), ada->service()->apiURL().toString());
    EXPECT_EQ(repositoryNames(*guild), QStringList{QStringLiteral("charter")});
    EXPECT_EQ(ada->allOrganizations().size(), 1);
    EXPECT_EQ(oldHost.requests().size(), askedOfOldHost) << "nothing is asked of the old host any more";
}
