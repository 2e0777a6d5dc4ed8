#include "AzureDevOpsDialect.h"
#include "BitbucketDialect.h"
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
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceActivityManager.h"
#include "VLServiceErrors.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestComment.h"
#include "VLServicePullRequestCommentManager.h"
#include "VLServicePullRequestManager.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServiceUpdatePullRequestsOperation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <atomic>
#include <functional>

namespace {

using Type = VLServiceType;
using Code = VLServiceErrorCode;

const QByteArray Token = "glpat-pullrequests0123456789";

// Pull requests of a service repository loaded from the loopback server through the real client,
// queue and store; the token on the real keychain (a daemon on a private bus).
class PullRequestSync : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        VLServiceActivityManager::sharedManager().removeAllServiceActivities();
        saves = std::make_shared<std::atomic<int>>(0);
        // A list sync saves in a context of its own: every save but the main context's (the
        // test's own) counts.
        saveObserver = NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(ManagedObjectContextDidSaveNotification), nullptr,
            [counter = saves, main = &mainContext()](const Notification& notification) {
                if (notification.sender != main)
                    ++*counter;
            });
        notifications.record(VLServiceAccountsDidUpdateNotification);
        notifications.record(VLServicePullRequestsDidUpdateNotification);
    }
    void TearDown() override
    {
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    // The handler runs on the queue's worker before the load's notifications go to the main
    // queue: wait for the worker to end the operation, then deliver what it posted.
    void settle()
    {
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
    }
    // A token account of the type on a service whose API is the server, with one repository of
    // its own, "tool".
    std::shared_ptr<VLServiceRepository> repository(
        Type type, const QUrl& apiURL, const QString& username, const QByteArray& token = Token,
        VLServiceAccountAuthenticationMethod method = VLServiceAccountAuthenticationMethod::PrivateToken,
        const QString& accountName = {})
    {
        ErrorPtr error;
        std::shared_ptr<VLService> service =
            VLService::isPublicServiceType(type)
                ? VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error)
                : VLService::fetchOrCreatePrivateServiceWithType(type, apiURL, mainContext(), &error);
        service->setApiURL(apiURL);
        account = VLServiceAccount::userServiceAccountWithService(service, username);
        account->setAuthenticationMethod(method);
        account->setAccountName(accountName);
        account->setAccountID(QStringLiteral("7"));
        account->setValid(true);
        auto tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), account);
        tool->setRepositoryID(QStringLiteral("100"));
        EXPECT_TRUE(mainContext().save(&error)) << describe(error);
        auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
        credentials.accessToken = QString::fromLatin1(token);
        EXPECT_TRUE(VLServiceAccountCredentialsManager(*service).store().createOrUpdateAccessToken(
            credentials, &error))
            << describe(error);
        return tool;
    }
    // The reload as the list view starts it; the handler's error, and whether a notification had
    // been posted before it ran.
    ErrorPtr reload(const VLServiceRepository& serviceRepository, bool* notifiedBeforeHandler = nullptr)
    {
        std::atomic<bool> done{false};
        ErrorPtr outcome;
        const qsizetype before = notifications.all().size();
        VLServicePullRequestManager().reloadWithServiceRepository(
            serviceRepository, *account, [&](const ErrorPtr& error) {
                outcome = error;
                if (notifiedBeforeHandler)
                    *notifiedBeforeHandler = notifications.all().size() != before;
                done = true;
            });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 60000));
        settle();
        return outcome;
    }
    ErrorPtr reloadOne(const VLServicePullRequest& pullRequest)
    {
        std::atomic<bool> done{false};
        ErrorPtr outcome;
        VLServicePullRequestManager().reloadPullRequest(pullRequest, *account, [&](const ErrorPtr& error) {
            outcome = error;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 60000));
        settle();
        return outcome;
    }
    QString allActivityText()
    {
        QString text;
        for (const auto& activity : VLServiceActivityManager::sharedManager().activities()) {
            if (activity->progress())
                text += activity->progress()->output();
            if (activity->error())
                text += activity->error()->debugDescription();
        }
        return text;
    }

    std::shared_ptr<VLServiceAccount> account;
    std::shared_ptr<std::atomic<int>> saves;
    ObserverToken saveObserver;
};

} // namespace

TEST(PullRequestSyncSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("PullRequestSync.*"), &output))
        << output.constData();
}

// 250 merge requests in three pages become records with their branches; an unchanged re-sync
// writes and announces nothing; one added, one changed and one gone on the server make the
// changeset of the next reload.
TEST_F(PullRequestSync, aGitLabListSyncsPageByPageAndOnlyWhatChangedIsAnnounced)
{
    GitLabDialect dialect(Token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    const QJsonObject ada = dialect.userJSON();
    for (int i = 1; i <= 250; ++i)
        dialect.addMergeRequest(
            QStringLiteral("ada/tool"),
            GitLabDialect::mergeRequestJSON(5000 + i, i, QStringLiteral("Change %1").arg(i), ada,
                                            QStringLiteral("topic-%1").arg(i), QStringLiteral("main"),
                                            QStringLiteral("%1").arg(i, 40, 10, QLatin1Char('a'))));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto tool = repository(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));

    ASSERT_FALSE(reload(*tool));
    ASSERT_EQ(tool->allPullRequests().size(), 250);
    const auto first = tool->pullRequestForIdentifier(QStringLiteral("5001"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number(), 1);
    EXPECT_EQ(first->title(), QStringLiteral("Change 1"));
    EXPECT_EQ(first->state(), VLServicePullRequestState::Open);
    EXPECT_EQ(first->user()->objectID(), account->objectID()) << "the author is the known account";
    ASSERT_TRUE(first->branch() && first->baseBranch());
    EXPECT_EQ(first->branch()->refName(), QStringLiteral("topic-1"));
    EXPECT_EQ(first->baseBranch()->refName(), QStringLiteral("main"));
    EXPECT_EQ(first->numberOfCommits(), -1) << "the clone computes GitLab's statistics";
    EXPECT_TRUE(first->needsUpdateStatistics());
    EXPECT_EQ(first->webURL(), QUrl(QStringLiteral("https://gitlab.example.test/-/merge_requests/1")));
    int pages = 0;
    for (const auto& request : server.requests())
        if (request.target.startsWith("/api/v4/projects/ada%2Ftool/merge_requests?"))
            ++pages;
    EXPECT_EQ(pages, 3);
    ASSERT_EQ(notifications.all().size(), 1);
    EXPECT_EQ(notifications.all().at(0).changeset->insertedObjectsCount(), 250u);
    EXPECT_EQ(notifications.all()
                  .at(0)
                  .userInfo.value(QString::fromLatin1(VLServiceNotificationUserInfoServiceRepositoryIDKey))
                  .value<ObjectID>(),
              tool->objectID());

    saves->store(0);
    notifications.clear();
    ASSERT_FALSE(reload(*tool));
    EXPECT_EQ(saves->load(), 0) << "an unchanged re-sync writes no record";
    EXPECT_TRUE(notifications.isEmpty()) << "and posts no notification";

    QJsonObject renamed = GitLabDialect::mergeRequestJSON(
        5002, 2, QStringLiteral("Renamed"), ada, QStringLiteral("topic-2"), QStringLiteral("main"),
        QStringLiteral("%1").arg(2, 40, 10, QLatin1Char('a')));
    dialect.addMergeRequest(QStringLiteral("ada/tool"), renamed);
    dialect.removeMergeRequest(5003);
    dialect.addMergeRequest(QStringLiteral("ada/tool"),
                            GitLabDialect::mergeRequestJSON(6000, 251, QStringLiteral("New"), ada,
                                                            QStringLiteral("new"), QStringLiteral("main"),
                                                            QStringLiteral("b").repeated(40)));
    ASSERT_FALSE(reload(*tool));
    ASSERT_EQ(notifications.all().size(), 1);
    const auto changeset = notifications.all().at(0).changeset;
    EXPECT_EQ(changeset->shortSummaryString(), QStringLiteral("1 updated, 1 added, 1 deleted"));
    EXPECT_EQ(tool->allPullRequests().size(), 250);
    EXPECT_EQ(tool->pullRequestForIdentifier(QStringLiteral("5002"))->title(), QStringLiteral("Renamed"));
    EXPECT_FALSE(tool->pullRequestForIdentifier(QStringLiteral("5003")));

    const QString logged = allActivityText();
    EXPECT_TRUE(logged.contains(QStringLiteral("Fetched 250 pull requests")));
    EXPECT_FALSE(logged.contains(QString::fromLatin1(Token)));
}

// A page refused with 429 and "Retry-After: 1" is asked once more after that second and the list
// loads; refused again, the list fails with the service's rate-limit error and stores nothing.
TEST_F(PullRequestSync, aRateLimitedPageIsAskedOnceMoreAfterItsWait)
{
    GitLabDialect dialect(Token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    for (int i = 1; i <= 3; ++i)
        dialect.addMergeRequest(
            QStringLiteral("ada/tool"),
            GitLabDialect::mergeRequestJSON(5000 + i, i, QStringLiteral("Change %1").arg(i),
                                            dialect.userJSON(), QStringLiteral("topic-%1").arg(i),
                                            QStringLiteral("main"), QStringLiteral("a").repeated(40)));
    std::atomic<int> refusals{0};
    LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request& request) {
        if (request.target.contains("/merge_requests?") && refusals > 0) {
            --refusals;
            LoopbackHTTPServer::Reply limited{429, R"({"message":"Retry later"})"};
            limited.headers = {{"Retry-After", "1"}};
            return limited;
        }
        return dialect.answer(request);
    });
    const auto tool = repository(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));
    const auto pagesAsked = [&] {
        int pages = 0;
        for (const auto& request : server.requests())
            pages += request.target.contains("/merge_requests?");
        return pages;
    };

    refusals = 1;
    const ErrorPtr waited = reload(*tool);
    ASSERT_FALSE(waited) << describe(waited);
    EXPECT_EQ(tool->allPullRequests().size(), 3);
    EXPECT_EQ(pagesAsked(), 2);

    dialect.addMergeRequest(QStringLiteral("ada/tool"),
                            GitLabDialect::mergeRequestJSON(5004, 4, QStringLiteral("Change 4"),
                                                            dialect.userJSON(), QStringLiteral("topic-4"),
                                                            QStringLiteral("main"),
                                                            QStringLiteral("a").repeated(40)));
    refusals = 2;
    const ErrorPtr refused = reload(*tool);
    EXPECT_TRUE(VLServiceErrors::isServiceError(refused, Code::VLServiceRateLimitExceededError))
        << describe(refused);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->localizedFailureReason(),
              QStringLiteral(
                  "The rate limit for the service has been reached. Please try again in a few seconds."));
    EXPECT_EQ(pagesAsked(), 4) << "asked once more, not again";
    EXPECT_EQ(tool->allPullRequests().size(), 3) << "nothing stored";
}

// Pages are merged while the next one loads, apart from the store: an author another context
// stores meanwhile is the account the list's pull requests get, not a second record of it.
TEST_F(PullRequestSync, anAuthorStoredElsewhereWhileTheListLoadsIsNotMadeTwice)
{
    GitLabDialect dialect(Token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    const QJsonObject bob{{QStringLiteral("id"), 9},
                          {QStringLiteral("username"), QStringLiteral("bob")},
                          {QStringLiteral("name"), QStringLiteral("Bob")},
                          {QStringLiteral("state"), QStringLiteral("active")}};
    for (int i = 1; i <= 250; ++i)
        dialect.addMergeRequest(QStringLiteral("ada/tool"),
                                GitLabDialect::mergeRequestJSON(i, i, QStringLiteral("Change %1").arg(i), bob,
                                                                QStringLiteral("t%1").arg(i),
                                                                QStringLiteral("main"), QString()));
    ObjectID serviceID;
    std::atomic<bool> storedElsewhere{false};
    LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request& request) {
        // By the last page the first one has been merged, Bob made with it.
        if (request.target.contains("page=3") && !storedElsewhere.exchange(true))
            backgroundContext()->performAndWait([&] {
                ErrorPtr error;
                const auto service = std::dynamic_pointer_cast<VLService>(
                    backgroundContext()->existingObjectWithID(serviceID, &error));
                ASSERT_TRUE(service) << describe(error);
                VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("bob"))
                    ->setAccountID(QStringLiteral("9"));
                EXPECT_TRUE(backgroundContext()->save(&error)) << describe(error);
            });
        return dialect.answer(request);
    });
    const auto tool = repository(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));
    serviceID = tool->service()->objectID();

    ASSERT_FALSE(reload(*tool));
    ASSERT_TRUE(storedElsewhere);
    QList<std::shared_ptr<VLServiceAccount>> bobs;
    for (const auto& candidate : tool->service()->allAccounts())
        if (candidate->username() == QStringLiteral("bob"))
            bobs.append(candidate);
    ASSERT_EQ(bobs.size(), 1);
    ASSERT_EQ(tool->allPullRequests().size(), 250);
    for (const auto& pullRequest : tool->allPullRequests())
        ASSERT_EQ(pullRequest->user(), bobs.first()) << pullRequest->identifier().toStdString();
    ASSERT_EQ(notifications.all().size(), 1);
    EXPECT_EQ(notifications.all().at(0).changeset->insertedObjectsCount(), 250u);
}

// A list asked for before a pull request was merged, edited or made here is older than what that
// write stored: the merged one does not come back as open, the edit is not undone and the new one
// is not deleted, whether the write came as the list's first request was answered (before the sync
// may have read the store) or by its last page (the first pages merged). The next list has the
// service's word on each again.
TEST_F(PullRequestSync, aListAskedForBeforeAWriteHereLeavesWhatTheWriteStored)
{
    for (const QByteArray& writtenWhenAsked : {QByteArray("merge_requests"), QByteArray("page=3")}) {
        SCOPED_TRACE(writtenWhenAsked.toStdString());
        GitLabDialect dialect(Token);
        dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
        const QJsonObject ada = dialect.userJSON();
        for (int i = 1; i <= 250; ++i)
            dialect.addMergeRequest(QStringLiteral("ada/tool"),
                                    GitLabDialect::mergeRequestJSON(
                                        5000 + i, i, QStringLiteral("Change %1").arg(i), ada,
                                        QStringLiteral("t%1").arg(i), QStringLiteral("main"), QString()));
        std::function<void()> writeHere;
        LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request& request) {
            if (request.target.contains(writtenWhenAsked) && writeHere)
                std::exchange(writeHere, nullptr)();
            return dialect.answer(request);
        });
        const auto tool = repository(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));
        ASSERT_FALSE(reload(*tool));
        ASSERT_EQ(tool->allPullRequests().size(), 250);
        const ObjectID merged = tool->pullRequestForIdentifier(QStringLiteral("5001"))->objectID();
        const ObjectID edited = tool->pullRequestForIdentifier(QStringLiteral("5002"))->objectID();
        const ObjectID toolID = tool->objectID();
        const ObjectID adaID = account->objectID();

        writeHere = [&] {
            backgroundContext()->performAndWait([&] {
                ManagedObjectContext& context = *backgroundContext();
                ErrorPtr error;
                context.deleteObject(context.existingObjectWithID(merged, &error));
                std::static_pointer_cast<VLServicePullRequest>(context.existingObjectWithID(edited, &error))
                    ->setTitle(QStringLiteral("Edited here"));
                VLServicePullRequest::servicePullRequestWithIdentifier(
                    QStringLiteral("9999"),
                    std::static_pointer_cast<VLServiceAccount>(context.existingObjectWithID(adaID, &error)),
                    999, QDateTime::currentDateTimeUtc(),
                    std::static_pointer_cast<VLServiceRepository>(
                        context.existingObjectWithID(toolID, &error)),
                    context);
                EXPECT_TRUE(context.save(&error)) << describe(error);
            });
        };
        ASSERT_FALSE(reload(*tool));
        ASSERT_FALSE(writeHere) << "written while the list loaded";
        EXPECT_FALSE(tool->pullRequestForIdentifier(QStringLiteral("5001"))) << "merged here";
        ASSERT_TRUE(tool->pullRequestForIdentifier(QStringLiteral("5002")));
        EXPECT_EQ(tool->pullRequestForIdentifier(QStringLiteral("5002"))->title(),
                  QStringLiteral("Edited here"));
        EXPECT_TRUE(tool->pullRequestForIdentifier(QStringLiteral("9999"))) << "made here";
        EXPECT_EQ(tool->allPullRequests().size(), 250);

        dialect.removeMergeRequest(5001);
        ASSERT_FALSE(reload(*tool));
        EXPECT_FALSE(tool->pullRequestForIdentifier(QStringLiteral("5001")));
        EXPECT_EQ(tool->pullRequestForIdentifier(QStringLiteral("5002"))->title(),
                  QStringLiteral("Change 2"));
        EXPECT_FALSE(tool->pullRequestForIdentifier(QStringLiteral("9999")))
            << "the service does not list it";
        EXPECT_EQ(tool->allPullRequests().size(), 249);
    }
}

// A list is stored only whole: a failing later page or a cancel leaves the store as it was.
TEST_F(PullRequestSync, aFailingOrCancelledPageStoresNothing)
{
    GitLabDialect dialect(Token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    for (int i = 1; i <= 150; ++i)
        dialect.addMergeRequest(
            QStringLiteral("ada/tool"),
            GitLabDialect::mergeRequestJSON(i, i, QStringLiteral("Change %1").arg(i), dialect.userJSON(),
                                            QStringLiteral("t%1").arg(i), QStringLiteral("main"), QString()));
    std::atomic<bool> silent{false};
    LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request& request) {
        LoopbackHTTPServer::Reply reply = dialect.answer(request);
        reply.silent = silent && request.target.contains("page=2");
        return reply;
    });
    const auto tool = repository(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));

    dialect.failPage(2, 500, QStringLiteral("500 Internal Server Error"));
    const ErrorPtr failed = reload(*tool);
    EXPECT_TRUE(VLServiceErrors::isServiceError(failed, Code::VLServiceInternalServerError))
        << describe(failed);
    EXPECT_EQ(saves->load(), 0);
    EXPECT_TRUE(tool->allPullRequests().isEmpty());
    EXPECT_TRUE(notifications.isEmpty());

    silent = true;
    dialect.failPage(2, 200, QString());
    std::atomic<bool> done{false};
    const auto operation = VLServiceUpdatePullRequestsOperation::operationWithManagedObjectContext(
        backgroundContext(), *tool, *account);
    ASSERT_TRUE(operation);
    VLServiceQueue::sharedQueue().enqueueOperation(operation, [&](const ErrorPtr&) { done = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (const auto& request : server.requests())
            if (request.target.contains("page=2"))
                return true;
        return false;
    }));
    operation->cancel();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 60000));
    settle();
    EXPECT_EQ(saves->load(), 0);
    EXPECT_FALSE(operation->changeset());
    EXPECT_TRUE(tool->allPullRequests().isEmpty()) << "the first page, merged meanwhile, is not kept";
}

// Pages are asked for while the one before is still being read: a short last page that is read
// first still waits for the long ones before it, so the list is not ended without them (which
// would delete what they hold), and the server is asked each page once; a conversation's pages
// alike.
TEST_F(PullRequestSync, aShortLastPageReadFirstWaitsForTheLongOnesBeforeIt)
{
    GitLabDialect dialect(Token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    const QString longText = QStringLiteral("x").repeated(60 * 1024);
    for (int i = 1; i <= 201; ++i) {
        QJsonObject mergeRequest = GitLabDialect::mergeRequestJSON(
            i, i, QStringLiteral("Change %1").arg(i), dialect.userJSON(), QStringLiteral("t%1").arg(i),
            QStringLiteral("main"), QString());
        if (i <= 200)
            mergeRequest.insert(QStringLiteral("description"), longText);
        dialect.addMergeRequest(QStringLiteral("ada/tool"), mergeRequest);
    }
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto tool = repository(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));

    ASSERT_FALSE(reload(*tool));
    EXPECT_EQ(tool->allPullRequests().size(), 201);
    ASSERT_TRUE(tool->pullRequestForIdentifier(QStringLiteral("1")));
    EXPECT_EQ(tool->pullRequestForIdentifier(QStringLiteral("1"))->body().size(), longText.size());
    QStringList pages;
    for (const auto& request : server.requests())
        if (request.target.startsWith("/api/v4/projects/ada%2Ftool/merge_requests?"))
            pages.append(QString::fromLatin1(request.target));
    EXPECT_EQ(pages.size(), 3) << pages.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(notifications.all().size(), 1);
    EXPECT_EQ(notifications.all().at(0).changeset->insertedObjectsCount(), 201u);

    // A conversation's pages alike.
    QList<QJsonObject> notes;
    for (int i = 1; i <= 101; ++i)
        notes.append(
            GitLabDialect::noteJSON(i, i <= 100 ? longText : QStringLiteral("Last"), dialect.userJSON()));
    dialect.setNotes(QStringLiteral("ada/tool"), 1, notes);
    const auto pullRequest = tool->pullRequestForIdentifier(QStringLiteral("1"));
    std::atomic<bool> loaded{false};
    ErrorPtr outcome;
    VLServicePullRequestCommentManager().reloadCommentsWithServicePullRequest(*pullRequest, *account,
                                                                              [&](const ErrorPtr& error) {
                                                                                  outcome = error;
                                                                                  loaded = true;
                                                                              });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return loaded.load(); }, 60000));
    settle();
    EXPECT_FALSE(outcome) << describe(outcome);
    EXPECT_EQ(pullRequest->allComments().size(), 101);
    ASSERT_TRUE(pullRequest->pullRequestCommentForID(QStringLiteral("101")));
    EXPECT_EQ(pullRequest->pullRequestCommentForID(QStringLiteral("101"))->body(), QStringLiteral("Last"));
}

// A refused token: the handler hears the error first, then the account, now invalid, is announced;
// the pull requests are not.
TEST_F(PullRequestSync, aRefusedTokenMarksTheAccountInvalidAfterTheHandler)
{
    GitHubDialect dialect("another-token");
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto tool = repository(Type::GitHubEnterprise, server.url(), QStringLiteral("ada"));
    bool notifiedBeforeHandler = true;
    const ErrorPtr error = reload(*tool, &notifiedBeforeHandler);
    EXPECT_TRUE(VLServiceErrors::isServiceError(error, Code::VLServiceAuthenticationError))
        << describe(error);
    EXPECT_FALSE(notifiedBeforeHandler);
    EXPECT_FALSE(account->isValid());
    // Posted from the main queue after the handler has answered.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return notifications.all().size() == 1; }));
    EXPECT_EQ(notifications.all().at(0).name, QString::fromLatin1(VLServiceAccountsDidUpdateNotification));
    EXPECT_FALSE(error->debugDescription().contains(QString::fromLatin1(Token)));
}

// A service without pull requests answers at once and asks nothing.
TEST_F(PullRequestSync, aBeanstalkRepositoryGetsNoOperation)
{
    LoopbackHTTPServer server([](const auto&) { return LoopbackHTTPServer::Reply{}; });
    const auto tool = repository(Type::Beanstalk, server.url(), QStringLiteral("ada"));
    EXPECT_FALSE(VLServiceUpdatePullRequestsOperation::operationWithManagedObjectContext(backgroundContext(),
                                                                                         *tool, *account));
    EXPECT_FALSE(reload(*tool));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(notifications.isEmpty());
}

// GitHub's list carries no statistics; the pull request alone does, and they are stored as given,
// its branches under the repository the answer names.
TEST_F(PullRequestSync, aGitHubPullRequestReloadsAloneWithItsStatistics)
{
    GitHubDialect dialect(Token);
    const QJsonObject ada{{QStringLiteral("login"), QStringLiteral("ada")}, {QStringLiteral("id"), 7}};
    QJsonObject pull = GitHubDialect::pullRequestJSON(
        5, 3, QStringLiteral("Change"), ada, QStringLiteral("topic"), QStringLiteral("a").repeated(40),
        GitHubDialect::repositoryJSON(100, QStringLiteral("ada"), 7, QStringLiteral("tool"), false));
    for (const auto& [key, value] :
         {std::pair{"commits", 12}, std::pair{"changed_files", 4}, std::pair{"additions", 30},
          std::pair{"deletions", 7}, std::pair{"comments", 2}})
        pull.insert(QLatin1String(key), value);
    dialect.addPullRequest(QStringLiteral("ada/tool"), pull);
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto tool = repository(Type::GitHub, server.url(), QStringLiteral("ada"));

    ASSERT_FALSE(reload(*tool));
    const auto pullRequest = tool->pullRequestForIdentifier(QStringLiteral("5"));
    ASSERT_TRUE(pullRequest);
    EXPECT_EQ(pullRequest->numberOfCommits(), -1);
    EXPECT_FALSE(pullRequest->needsUpdateStatistics()) << "GitHub's come from the service";

    notifications.clear();
    ASSERT_FALSE(reloadOne(*pullRequest));
    EXPECT_EQ(pullRequest->numberOfCommits(), 12);
    EXPECT_EQ(pullRequest->numberOfChangedFiles(), 4);
    EXPECT_EQ(pullRequest->additions(), 30);
    EXPECT_EQ(pullRequest->deletions(), 7);
    EXPECT_EQ(pullRequest->numberOfComments(), 2);
    ASSERT_TRUE(pullRequest->branch()->repository());
    EXPECT_EQ(pullRequest->branch()->repository()->objectID(), tool->objectID());
    ASSERT_EQ(notifications.all().size(), 1);
    EXPECT_EQ(notifications.all().at(0).changeset->shortSummaryString(),
              QStringLiteral("1 updated, 0 added, 0 deleted"));
}

// A pull request from a fork links its head to the fork; once the fork is deleted, the service
// names the head's repository as null, and the next load takes the link away, whether the list
// or the pull request alone is loaded; an answer that names the fork again links it again.
TEST_F(PullRequestSync, theHeadOfAPullRequestFromAForkDeletedOnTheServerLosesItsLink)
{
    GitHubDialect dialect(Token);
    const QJsonObject grace{{QStringLiteral("login"), QStringLiteral("grace")}, {QStringLiteral("id"), 8}};
    const QJsonObject fork =
        GitHubDialect::repositoryJSON(200, QStringLiteral("grace"), 8, QStringLiteral("tool"), false);
    const auto fromFork = [&](const QJsonValue& headRepository) {
        QJsonObject pull =
            GitHubDialect::pullRequestJSON(5, 3, QStringLiteral("Change"), grace, QStringLiteral("topic"),
                                           QStringLiteral("a").repeated(40), fork);
        QJsonObject head = pull.value(QStringLiteral("head")).toObject();
        head.insert(QStringLiteral("repo"), headRepository);
        pull.insert(QStringLiteral("head"), head);
        QJsonObject base = pull.value(QStringLiteral("base")).toObject();
        base.insert(QStringLiteral("repo"), GitHubDialect::repositoryJSON(100, QStringLiteral("ada"), 7,
                                                                          QStringLiteral("tool"), false));
        pull.insert(QStringLiteral("base"), base);
        dialect.addPullRequest(QStringLiteral("ada/tool"), pull);
    };
    fromFork(fork);
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto tool = repository(Type::GitHub, server.url(), QStringLiteral("ada"));
    const auto headRepository = [&]() -> QString {
        const auto pullRequest = tool->pullRequestForIdentifier(QStringLiteral("5"));
        const auto linked =
            pullRequest && pullRequest->branch() ? pullRequest->branch()->repository() : nullptr;
        return linked ? linked->fullName() : QStringLiteral("none");
    };

    ASSERT_FALSE(reload(*tool));
    EXPECT_EQ(headRepository(), QStringLiteral("grace/tool"));
    EXPECT_TRUE(tool->pullRequestForIdentifier(QStringLiteral("5"))->isForkedRepository());

    fromFork(QJsonValue::Null);
    ASSERT_FALSE(reload(*tool));
    EXPECT_EQ(headRepository(), QStringLiteral("none"));
    ASSERT_FALSE(reloadOne(*tool->pullRequestForIdentifier(QStringLiteral("5"))));
    EXPECT_EQ(headRepository(), QStringLiteral("none"));
    EXPECT_TRUE(tool->pullRequestForIdentifier(QStringLiteral("5"))->isForkedRepository());

    fromFork(fork);
    ASSERT_FALSE(reload(*tool));
    EXPECT_EQ(headRepository(), QStringLiteral("grace/tool"));
}

namespace {

// The JSON with every object that holds the key changed, wherever it stands in the answer.
QJsonValue withObjectsChanged(const QJsonValue& value, const QString& key,
                              const std::function<void(QJsonObject&)>& change)
{
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& item : value.toArray())
            array.append(withObjectsChanged(item, key, change));
        return array;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    if (object.contains(key)) {
        change(object);
        return object;
    }
    for (auto it = object.begin(); it != object.end(); ++it)
        it.value() = withObjectsChanged(it.value(), key, change);
    return object;
}

} // namespace

// Each service names the head's repository of a pull request whose fork was deleted as null in
// its own way: the next load of the list, and of the pull request alone, takes the link away, so
// nothing fetches from the fork or finds the head in the base's repository; the pull request alone
// still loads (no GitLab source project is asked for).
TEST_F(PullRequestSync, theHeadOfAPullRequestWhoseForkWasDeletedLosesItsLinkOnEveryService)
{
    BitbucketDialect bitbucket(Token, QStringLiteral("ada"));
    bitbucket.setUser(QStringLiteral("{u-7}"), QStringLiteral("Ada"));
    bitbucket.addRepository(QStringLiteral("{r-1}"), QStringLiteral("tool"));
    bitbucket.addRepository(QStringLiteral("{r-2}"), QStringLiteral("fork"));
    bitbucket.addPullRequest(QStringLiteral("ada/tool"), 5, QStringLiteral("Change"), QStringLiteral("OPEN"),
                             QStringLiteral("topic"), QStringLiteral("ada/fork"));
    StashDialect stash(Token, QStringLiteral("ada"));
    stash.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    stash.addRepository(300, QStringLiteral("tool"));
    stash.addPullRequest(QStringLiteral("tool"), 5, QStringLiteral("Change"), QStringLiteral("OPEN"));
    AzureDevOpsDialect azure(Token, QStringLiteral("acme"));
    azure.setUser(QStringLiteral("u-7"), QStringLiteral("ada@example.test"), QStringLiteral("Ada"));
    azure.addProject(QStringLiteral("p-1"), QStringLiteral("Tools"));
    azure.addRepository(QStringLiteral("r-1"), QStringLiteral("tool"), QStringLiteral("p-1"));
    azure.addPullRequest(QStringLiteral("tool"), 5, QStringLiteral("Change"), QStringLiteral("active"),
                         QStringLiteral("topic"), QStringLiteral("main"),
                         AzureDevOpsDialect::identityJSON(QStringLiteral("u-7"),
                                                          QStringLiteral("ada@example.test"),
                                                          QStringLiteral("Ada")));
    GitLabDialect gitLab(Token);
    gitLab.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    gitLab.addProject(100, QStringLiteral("tool"));
    QJsonObject mergeRequest = GitLabDialect::mergeRequestJSON(
        5, 5, QStringLiteral("Change"), gitLab.userJSON(), QStringLiteral("topic"), QStringLiteral("main"),
        QStringLiteral("a").repeated(40));
    mergeRequest.insert(QStringLiteral("source_project_id"), 100);
    mergeRequest.insert(QStringLiteral("target_project_id"), 100);
    gitLab.addMergeRequest(QStringLiteral("ada/tool"), mergeRequest);

    const auto nullIn = [](const QString& side) {
        return [side](QJsonObject& pullRequest) {
            QJsonObject head = pullRequest.value(side).toObject();
            head.insert(QStringLiteral("repository"), QJsonValue::Null);
            pullRequest.insert(side, head);
        };
    };
    struct Case {
        const char* name;
        std::function<LoopbackHTTPServer::Reply(const LoopbackHTTPServer::Request&)> answer;
        // The tool repository of an account of the service on the server.
        std::function<std::shared_ptr<VLServiceRepository>(const QUrl&)> makeTool;
        // A key only a pull request's object holds, and the deleted fork as the answer shows it.
        QString key;
        std::function<void(QJsonObject&)> deleteFork;
    };
    const Case cases[] = {
        {"Bitbucket", [&](const auto& request) { return bitbucket.answer(request); },
         [&](const QUrl& url) {
             auto tool = repository(Type::Bitbucket, url, QStringLiteral("ada"), Token,
                                    VLServiceAccountAuthenticationMethod::AccessToken);
             account->setAccountID(QStringLiteral("{u-7}"));
             tool->setRepositoryID(QStringLiteral("{r-1}"));
             return tool;
         },
         QStringLiteral("destination"), nullIn(QStringLiteral("source"))},
        {"Bitbucket Server", [&](const auto& request) { return stash.answer(request); },
         [&](const QUrl& url) {
             auto tool = repository(Type::Stash, url, QStringLiteral("ada"));
             tool->setRepositoryID(QStringLiteral("300"));
             return tool;
         },
         QStringLiteral("fromRef"), nullIn(QStringLiteral("fromRef"))},
        {"Azure DevOps", [&](const auto& request) { return azure.answer(request); },
         [&](const QUrl& url) {
             auto tool =
                 repository(Type::AzureDevOps, url, QStringLiteral("ada"), Token,
                            VLServiceAccountAuthenticationMethod::PrivateToken, QStringLiteral("acme"));
             const auto project = VLServiceAccount::organizationServiceAccountWithService(
                 account->service(), QStringLiteral("Tools"));
             project->setAccountID(QStringLiteral("p-1"));
             project->setAccountName(QStringLiteral("acme"));
             tool->setAccount(project);
             tool->setRepositoryID(QStringLiteral("r-1"));
             account->setAccountID(QStringLiteral("u-7"));
             return tool;
         },
         QStringLiteral("pullRequestId"),
         [](QJsonObject& pullRequest) {
             pullRequest.insert(QStringLiteral("forkSource"),
                                QJsonObject{{QStringLiteral("repository"), QJsonValue::Null}});
         }},
        {"GitLab", [&](const auto& request) { return gitLab.answer(request); },
         [&](const QUrl& url) { return repository(Type::GitLabCEEE, url, QStringLiteral("ada")); },
         QStringLiteral("source_project_id"),
         [](QJsonObject& mergeRequest) {
             mergeRequest.insert(QStringLiteral("source_project_id"), QJsonValue::Null);
         }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        std::atomic<bool> forkDeleted{false};
        LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request& request) {
            LoopbackHTTPServer::Reply reply = row.answer(request);
            const QJsonDocument answer = QJsonDocument::fromJson(reply.body);
            if (forkDeleted && (answer.isObject() || answer.isArray())) {
                const QJsonValue changed = withObjectsChanged(answer.isArray() ? QJsonValue(answer.array())
                                                                               : QJsonValue(answer.object()),
                                                              row.key, row.deleteFork);
                reply.body =
                    (changed.isArray() ? QJsonDocument(changed.toArray()) : QJsonDocument(changed.toObject()))
                        .toJson(QJsonDocument::Compact);
            }
            return reply;
        });
        const auto tool = row.makeTool(server.url());
        ASSERT_TRUE(mainContext().save(nullptr));
        const auto headRepository = [&]() -> QString {
            const auto pullRequest = tool->pullRequestForIdentifier(QStringLiteral("5"));
            const auto linked =
                pullRequest && pullRequest->branch() ? pullRequest->branch()->repository() : nullptr;
            return linked ? linked->name() : QStringLiteral("none");
        };

        ASSERT_FALSE(reload(*tool));
        ASSERT_TRUE(tool->pullRequestForIdentifier(QStringLiteral("5")));
        ASSERT_FALSE(reloadOne(*tool->pullRequestForIdentifier(QStringLiteral("5"))));
        EXPECT_NE(headRepository(), QStringLiteral("none"));

        forkDeleted = true;
        ASSERT_FALSE(reload(*tool));
        EXPECT_EQ(headRepository(), QStringLiteral("none")) << "after the list";
        const ErrorPtr alone = reloadOne(*tool->pullRequestForIdentifier(QStringLiteral("5")));
        EXPECT_FALSE(alone) << describe(alone);
        EXPECT_EQ(headRepository(), QStringLiteral("none")) << "after the pull request alone";
        EXPECT_TRUE(tool->pullRequestForIdentifier(QStringLiteral("5"))->isForkedRepository());
    }
}

// A merge request alone takes three requests: itself, its source and its target project, which
// become its branches' repositories. A failing project request, or an answer that holds no merge
// request, changes nothing.
TEST_F(PullRequestSync, aGitLabPullRequestReloadsAloneThroughItsProjects)
{
    GitLabDialect dialect(Token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    dialect.addProject(100, QStringLiteral("tool"));
    QJsonObject mergeRequest = GitLabDialect::mergeRequestJSON(
        901, 1, QStringLiteral("First"), dialect.userJSON(), QStringLiteral("topic"), QStringLiteral("main"),
        QStringLiteral("a").repeated(40));
    mergeRequest.insert(QStringLiteral("source_project_id"), 100);
    mergeRequest.insert(QStringLiteral("target_project_id"), 100);
    dialect.addMergeRequest(QStringLiteral("ada/tool"), mergeRequest);
    std::atomic<bool> emptyAnswer{false};
    LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request& request) {
        if (emptyAnswer && request.target.startsWith("/api/v4/projects/ada%2Ftool/merge_requests/1")) {
            LoopbackHTTPServer::Reply reply;
            reply.body = "{}";
            return reply;
        }
        return dialect.answer(request);
    });
    const auto tool = repository(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));
    ASSERT_FALSE(reload(*tool));
    const auto pullRequest = tool->pullRequestForIdentifier(QStringLiteral("901"));
    ASSERT_TRUE(pullRequest);

    mergeRequest.insert(QStringLiteral("title"), QStringLiteral("Retitled"));
    mergeRequest.insert(QStringLiteral("user_notes_count"), 4);
    dialect.addMergeRequest(QStringLiteral("ada/tool"), mergeRequest);
    const qsizetype before = server.requests().size();
    ASSERT_FALSE(reloadOne(*pullRequest));
    EXPECT_EQ(pullRequest->title(), QStringLiteral("Retitled"));
    EXPECT_EQ(pullRequest->numberOfComments(), 4);
    ASSERT_TRUE(pullRequest->branch()->repository() && pullRequest->baseBranch()->repository());
    EXPECT_EQ(pullRequest->baseBranch()->repository()->objectID(), tool->objectID());
    QList<QByteArray> targets;
    for (const auto& request : server.requests().mid(before))
        targets.append(request.target);
    EXPECT_EQ(targets, (QList<QByteArray>{"/api/v4/projects/ada%2Ftool/merge_requests/1",
                                          "/api/v4/projects/100", "/api/v4/projects/100"}));

    mergeRequest.insert(QStringLiteral("title"), QStringLiteral("Not stored"));
    mergeRequest.insert(QStringLiteral("source_project_id"), 555);
    dialect.addMergeRequest(QStringLiteral("ada/tool"), mergeRequest);
    saves->store(0);
    EXPECT_TRUE(reloadOne(*pullRequest)) << "the source project is not found";
    emptyAnswer = true;
    EXPECT_TRUE(reloadOne(*pullRequest)) << "an answer without a merge request";
    EXPECT_EQ(saves->load(), 0);
    EXPECT_EQ(pullRequest->title(), QStringLiteral("Retitled"));
}

// A merge request's conversation: a first page of the server's own notes does not end the
// fetch; comments are stored in order with their authors, an unchanged reload writes nothing, an
// edited comment is updated, one deleted on the server goes, and a stored comment changed later
// than the fetched one stays as stored.
TEST_F(PullRequestSync, aGitLabConversationSyncsItsComments)
{
    GitLabDialect dialect(Token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    const QJsonObject ada = dialect.userJSON();
    dialect.addMergeRequest(QStringLiteral("ada/tool"),
                            GitLabDialect::mergeRequestJSON(901, 1, QStringLiteral("First"), ada,
                                                            QStringLiteral("topic"), QStringLiteral("main"),
                                                            QStringLiteral("a").repeated(40)));
    QList<QJsonObject> notes;
    for (int i = 0; i < 100; ++i)
        notes.append(GitLabDialect::noteJSON(100 + i, QStringLiteral("added 1 commit"), ada, true));
    notes.append(GitLabDialect::noteJSON(500, QStringLiteral("Looks good.\nOne nit."), ada));
    notes.append(GitLabDialect::noteJSON(501, QStringLiteral("Fixed."), QJsonObject()));
    notes.append(GitLabDialect::noteJSON(502, QStringLiteral("Thanks"), ada));
    dialect.setNotes(QStringLiteral("ada/tool"), 1, notes);
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto tool = repository(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));
    ASSERT_FALSE(reload(*tool));
    const auto pullRequest = tool->pullRequestForIdentifier(QStringLiteral("901"));
    ASSERT_TRUE(pullRequest);
    notifications.record(VLServicePullRequestCommentsDidUpdateNotification);

    const auto reloadComments = [&] {
        std::atomic<bool> done{false};
        ErrorPtr outcome;
        VLServicePullRequestCommentManager().reloadCommentsWithServicePullRequest(*pullRequest, *account,
                                                                                  [&](const ErrorPtr& error) {
                                                                                      outcome = error;
                                                                                      done = true;
                                                                                  });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 60000));
        settle();
        return outcome;
    };
    const auto bodies = [&] {
        QStringList texts;
        auto comments = pullRequest->allMainComments();
        std::sort(comments.begin(), comments.end(),
                  [](const auto& a, const auto& b) { return a->identifier() < b->identifier(); });
        for (const auto& comment : comments)
            texts.append(comment->body());
        return texts;
    };
    ASSERT_FALSE(reloadComments());
    EXPECT_EQ(bodies(), (QStringList{"Looks good.\nOne nit.", "Fixed.", "Thanks"}));
    EXPECT_EQ(pullRequest->pullRequestCommentForID(QStringLiteral("500"))->user()->objectID(),
              account->objectID());
    EXPECT_FALSE(pullRequest->pullRequestCommentForID(QStringLiteral("501"))->user())
        << "stored without author";
    // The main queue posts the load's notification after its handler: it must not count as the next load's.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !notifications.isEmpty(); }));

    saves->store(0);
    notifications.clear();
    ASSERT_FALSE(reloadComments());
    EXPECT_EQ(saves->load(), 0);
    EXPECT_TRUE(notifications.isEmpty());

    notes.removeLast();
    QJsonObject edited = GitLabDialect::noteJSON(500, QStringLiteral("Looks good now."), ada);
    edited.insert(QStringLiteral("updated_at"), QStringLiteral("2024-05-07T08:00:00.000Z"));
    notes[100] = edited;
    QJsonObject stale = GitLabDialect::noteJSON(501, QStringLiteral("Stale text"), QJsonObject());
    notes[101] = stale;
    dialect.setNotes(QStringLiteral("ada/tool"), 1, notes);
    const auto newer = pullRequest->pullRequestCommentForID(QStringLiteral("501"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    backgroundContext()->performAndWait([&] {
        const auto record = backgroundContext()->existingObjectWithID(newer->objectID(), nullptr);
        record->setValue(QStringLiteral("updatedAt"), QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC));
        record->setValue(QStringLiteral("body"), QStringLiteral("Fixed, and written later here."));
        backgroundContext()->save(nullptr);
    });
    drainMainQueue();
    ASSERT_FALSE(reloadComments());
    EXPECT_EQ(bodies(), (QStringList{"Looks good now.", "Fixed, and written later here."}));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !notifications.isEmpty(); }));
    ASSERT_EQ(notifications.all().size(), 1);
    EXPECT_EQ(notifications.all().at(0).changeset->shortSummaryString(),
              QStringLiteral("1 updated, 0 added, 1 deleted"));
}

// Conversations loaded at once are merged side by side: an author none of them knew is made once
// however many of them name it, and a conversation loaded several times at once (by a known
// author, so that no new account gives the overlap away) keeps each comment once.
TEST_F(PullRequestSync, conversationsLoadedAtOnceMakeANewAuthorOnceAndNoCommentTwice)
{
    GitLabDialect dialect(Token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    const QJsonObject bob{{QStringLiteral("id"), 9},
                          {QStringLiteral("username"), QStringLiteral("bob")},
                          {QStringLiteral("name"), QStringLiteral("Bob")},
                          {QStringLiteral("state"), QStringLiteral("active")}};
    constexpr int Conversations = 8;
    for (int i = 1; i <= Conversations; ++i) {
        dialect.addMergeRequest(QStringLiteral("ada/tool"),
                                GitLabDialect::mergeRequestJSON(
                                    900 + i, i, QStringLiteral("Change %1").arg(i), dialect.userJSON(),
                                    QStringLiteral("t%1").arg(i), QStringLiteral("main"), QString()));
        QList<QJsonObject> notes;
        for (int n = 0; n < 100; ++n)
            notes.append(GitLabDialect::noteJSON(i * 1000 + n, QStringLiteral("Note %1").arg(n),
                                                 i == 1 ? dialect.userJSON() : bob));
        dialect.setNotes(QStringLiteral("ada/tool"), i, notes);
    }
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto tool = repository(Type::GitLabCEEE, server.url(), QStringLiteral("ada"));
    ASSERT_FALSE(reload(*tool));

    QList<std::shared_ptr<VLServicePullRequest>> loads;
    for (int i = 1; i <= Conversations; ++i)
        loads.append(tool->pullRequestForIdentifier(QString::number(900 + i)));
    // Asked for first, four loads of one conversation run side by side on the queue's workers.
    for (int i = 0; i < 3; ++i)
        loads.prepend(loads.first());
    ASSERT_FALSE(loads.contains(nullptr));
    std::atomic<int> finished{0};
    std::atomic<int> failed{0};
    for (const auto& pullRequest : std::as_const(loads))
        VLServicePullRequestCommentManager().reloadCommentsWithServicePullRequest(
            *pullRequest, *account, [&](const ErrorPtr& error) {
                failed += error != nullptr;
                ++finished;
            });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return finished.load() == loads.size(); }, 60000));
    settle();
    EXPECT_EQ(failed.load(), 0);
    int bobs = 0;
    for (const auto& candidate : tool->service()->allAccounts())
        bobs += candidate->username() == QStringLiteral("bob");
    EXPECT_EQ(bobs, 1);
    for (int i = 1; i <= Conversations; ++i) {
        const auto& pullRequest = loads.at(i + 2);
        EXPECT_EQ(pullRequest->allComments().size(), 100) << pullRequest->identifier().toStdString();
        const auto first = pullRequest->pullRequestCommentForID(QString::number(i * 1000));
        ASSERT_TRUE(first && first->user());
        EXPECT_EQ(first->user()->username(), i == 1 ? QStringLiteral("ada") : QStringLiteral("bob"));
    }
}

// Bitbucket's list follows the "next" URL each answer names; its pull requests have no number, a
// merged one's last update is its merge date, and a head in another repository is a fork's.
TEST_F(PullRequestSync, aBitbucketListFollowsTheNextURLs)
{
    BitbucketDialect dialect(Token, QStringLiteral("ada"));
    dialect.setUser(QStringLiteral("{u-7}"), QStringLiteral("Ada"));
    dialect.addRepository(QStringLiteral("{r-1}"), QStringLiteral("tool"));
    for (int i = 1; i <= 60; ++i)
        dialect.addPullRequest(QStringLiteral("ada/tool"), i, QStringLiteral("Change %1").arg(i),
                               i == 60 ? QStringLiteral("MERGED") : QStringLiteral("OPEN"),
                               QStringLiteral("topic-%1").arg(i),
                               i == 59 ? QStringLiteral("grace/tool") : QStringLiteral("ada/tool"));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto tool = repository(Type::Bitbucket, server.url(), QStringLiteral("ada"), Token,
                                 VLServiceAccountAuthenticationMethod::AccessToken);
    account->setAccountID(QStringLiteral("{u-7}"));
    tool->setRepositoryID(QStringLiteral("{r-1}"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));

    ASSERT_FALSE(reload(*tool));
    ASSERT_EQ(tool->allPullRequests().size(), 60);
    int pages = 0;
    for (const auto& request : server.requests())
        pages += request.target.contains("/pullrequests");
    EXPECT_EQ(pages, 2);
    const auto first = tool->pullRequestForIdentifier(QStringLiteral("1"));
    EXPECT_EQ(first->number(), -1);
    EXPECT_EQ(first->state(), VLServicePullRequestState::Open);
    EXPECT_FALSE(first->isForkedRepository());
    EXPECT_EQ(first->webURL(),
              QUrl(QStringLiteral("https://bitbucket.example.test/ada/tool/pull-requests/1")));
    EXPECT_EQ(first->branch()->refName(), QStringLiteral("topic-1"));
    EXPECT_EQ(first->baseBranch()->repository()->objectID(), tool->objectID());
    EXPECT_TRUE(tool->pullRequestForIdentifier(QStringLiteral("59"))->isForkedRepository());
    const auto merged = tool->pullRequestForIdentifier(QStringLiteral("60"));
    EXPECT_EQ(merged->state(), VLServicePullRequestState::Merged);
    EXPECT_TRUE(merged->mergedAt().isValid());
    EXPECT_FALSE(merged->closedAt().isValid());
}

// A "next" URL on another host ends the list with an error after its first page: nothing is
// asked there, the first page is not asked again, and nothing is stored.
TEST_F(PullRequestSync, aBitbucketListEndsAtANextURLOnAnotherHost)
{
    BitbucketDialect dialect(Token, QStringLiteral("ada"));
    dialect.setUser(QStringLiteral("{u-7}"), QStringLiteral("Ada"));
    dialect.addRepository(QStringLiteral("{r-1}"), QStringLiteral("tool"));
    for (int i = 1; i <= 60; ++i)
        dialect.addPullRequest(QStringLiteral("ada/tool"), i, QStringLiteral("Change %1").arg(i),
                               QStringLiteral("OPEN"), QStringLiteral("topic-%1").arg(i),
                               QStringLiteral("ada/tool"));
    LoopbackHTTPServer elsewhere([](const auto&) { return LoopbackHTTPServer::Reply{}; });
    std::unique_ptr<LoopbackHTTPServer> server;
    server = std::make_unique<LoopbackHTTPServer>([&](const auto& request) {
        LoopbackHTTPServer::Reply reply = dialect.answer(request);
        reply.body.replace(server->url().authority().toLatin1(), elsewhere.url().authority().toLatin1());
        return reply;
    });
    const auto tool = repository(Type::Bitbucket, server->url(), QStringLiteral("ada"), Token,
                                 VLServiceAccountAuthenticationMethod::AccessToken);
    account->setAccountID(QStringLiteral("{u-7}"));
    tool->setRepositoryID(QStringLiteral("{r-1}"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));

    error = reload(*tool);
    EXPECT_TRUE(VLServiceErrors::isServiceError(error, Code::VLServiceInvalidResponseError))
        << describe(error);
    EXPECT_EQ(
        VLServiceErrors::serviceMessageOfServiceError(error),
        QStringLiteral("The service named a next page outside its address, on “%1”: the list ends here.")
            .arg(elsewhere.url().authority()));
    int pages = 0;
    for (const auto& request : server->requests())
        pages += request.target.contains("/pullrequests");
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(elsewhere.requests().isEmpty());
    EXPECT_TRUE(tool->allPullRequests().isEmpty());
}

// A Bitbucket Server's list comes in pages from an offset; a personal repository's project is
// "~" and its user; the version the server wants back with edits is kept.
TEST_F(PullRequestSync, aBitbucketServerListPagesByOffset)
{
    StashDialect dialect(Token, QStringLiteral("ada"));
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    dialect.addRepository(300, QStringLiteral("tool"));
    for (int i = 1; i <= 150; ++i)
        dialect.addPullRequest(QStringLiteral("tool"), i, QStringLiteral("Change %1").arg(i),
                               i == 150 ? QStringLiteral("DECLINED") : QStringLiteral("OPEN"));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto tool = repository(Type::Stash, server.url(), QStringLiteral("ada"));
    tool->setRepositoryID(QStringLiteral("300"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));

    const ErrorPtr reloaded = reload(*tool);
    ASSERT_FALSE(reloaded) << describe(reloaded);
    ASSERT_EQ(tool->allPullRequests().size(), 150);
    QList<QByteArray> pages;
    for (const auto& request : server.requests())
        if (request.target.contains("/pull-requests"))
            pages.append(request.target);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].startsWith("/rest/api/1.0/projects/~ada/repos/tool/pull-requests?"));
    EXPECT_TRUE(pages[1].contains("start=100"));
    const auto first = tool->pullRequestForIdentifier(QStringLiteral("1"));
    EXPECT_EQ(first->number(), -1);
    EXPECT_EQ(first->version(), 3);
    EXPECT_EQ(first->branch()->refName(), QStringLiteral("topic-1"));
    EXPECT_EQ(first->baseBranch()->repository()->objectID(), tool->objectID());
    const auto declined = tool->pullRequestForIdentifier(QStringLiteral("150"));
    EXPECT_EQ(declined->state(), VLServicePullRequestState::Closed);
    EXPECT_TRUE(declined->closedAt().isValid());
}

// A list whose next page each answer names keeps the rule of the numbered ones: a cancel while a
// page goes unanswered stores nothing and asks nothing more, and a failing page stores nothing.
TEST_F(PullRequestSync, aListPagedByItsAnswersStoresNothingAfterACancelOrAFailingPage)
{
    StashDialect dialect(Token, QStringLiteral("ada"));
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    dialect.addRepository(300, QStringLiteral("tool"));
    for (int i = 1; i <= 250; ++i)
        dialect.addPullRequest(QStringLiteral("tool"), i, QStringLiteral("Change %1").arg(i),
                               QStringLiteral("OPEN"));
    std::atomic<bool> silent{true};
    LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request& request) {
        LoopbackHTTPServer::Reply reply = dialect.answer(request);
        reply.silent = silent && request.target.contains("start=100");
        return reply;
    });
    const auto tool = repository(Type::Stash, server.url(), QStringLiteral("ada"));
    tool->setRepositoryID(QStringLiteral("300"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    const auto askedPages = [&] {
        qsizetype asked = 0;
        for (const auto& request : server.requests())
            asked += request.target.contains("/pull-requests?") ? 1 : 0;
        return asked;
    };

    std::atomic<bool> done{false};
    const auto operation = VLServiceUpdatePullRequestsOperation::operationWithManagedObjectContext(
        backgroundContext(), *tool, *account);
    ASSERT_TRUE(operation);
    VLServiceQueue::sharedQueue().enqueueOperation(operation, [&](const ErrorPtr&) { done = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return askedPages() == 2; }, 30000)) << askedPages();
    operation->cancel();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 60000));
    settle();
    EXPECT_EQ(askedPages(), 2) << "nothing is asked after the cancel";
    EXPECT_EQ(saves->load(), 0);
    EXPECT_FALSE(operation->changeset());
    EXPECT_TRUE(tool->allPullRequests().isEmpty()) << "the first page, merged meanwhile, is not kept";

    silent = false;
    dialect.failPageStart(100, 500, QStringLiteral("500 Internal Server Error"));
    const ErrorPtr failed = reload(*tool);
    EXPECT_TRUE(VLServiceErrors::isServiceError(failed, Code::VLServiceInternalServerError))
        << describe(failed);
    EXPECT_EQ(askedPages(), 4) << "no page after the failing one";
    EXPECT_EQ(saves->load(), 0);
    EXPECT_TRUE(tool->allPullRequests().isEmpty());
}

// An Azure DevOps project's repository lists its active pull requests page by page by continuation
// token; one pull request loads alone by the project's ID; its threads become one top comment each with the thread's later comments
// beneath it, a thread of the service's own notes none.
TEST_F(PullRequestSync, anAzureDevOpsRepositoryListsReloadsAndThreadsItsPullRequests)
{
    AzureDevOpsDialect dialect(Token, QStringLiteral("acme"));
    dialect.setUser(QStringLiteral("u-7"), QStringLiteral("ada@example.test"), QStringLiteral("Ada"));
    dialect.addProject(QStringLiteral("p-1"), QStringLiteral("Tools"));
    dialect.addRepository(QStringLiteral("r-1"), QStringLiteral("tool"), QStringLiteral("p-1"));
    const QJsonObject ada =
        AzureDevOpsDialect::identityJSON(QStringLiteral("u-7"), QStringLiteral("ada@example.test"), QStringLiteral("Ada"));
    const QJsonObject grace = AzureDevOpsDialect::identityJSON(
        QStringLiteral("u-8"), QStringLiteral("grace@example.test"), QStringLiteral("Grace"));
    for (int i = 1; i <= 120; ++i)
        dialect.addPullRequest(QStringLiteral("tool"), i, QStringLiteral("Change %1").arg(i), QStringLiteral("active"),
                               QStringLiteral("feature/t-%1").arg(i), QStringLiteral("main"), i % 2 ? ada : grace);
    dialect.setPullRequestPageSize(50);
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto tool = repository(Type::AzureDevOps, server.url(), QStringLiteral("ada"), Token,
                                 VLServiceAccountAuthenticationMethod::PrivateToken, QStringLiteral("acme"));
    const auto project = VLServiceAccount::organizationServiceAccountWithService(account->service(),
                                                                                QStringLiteral("Tools"));
    project->setAccountID(QStringLiteral("p-1"));
    project->setAccountName(QStringLiteral("acme"));
    tool->setAccount(project);
    tool->setRepositoryID(QStringLiteral("r-1"));
    account->setAccountID(QStringLiteral("u-7"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));

    const ErrorPtr reloaded = reload(*tool);
    ASSERT_FALSE(reloaded) << describe(reloaded);
    ASSERT_EQ(tool->allPullRequests().size(), 120);
    QList<QByteArray> pages;
    for (const auto& request : server.requests())
        if (request.target.contains("/pullrequests"))
            pages.append(request.target);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].startsWith("/acme/Tools/_apis/git/repositories/tool/pullrequests?"));
    EXPECT_FALSE(pages[0].contains("continuationToken"));
    EXPECT_TRUE(pages[2].contains("continuationToken=3"));
    const auto first = tool->pullRequestForIdentifier(QStringLiteral("1"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number(), 1);
    EXPECT_EQ(first->state(), VLServicePullRequestState::Open);
    EXPECT_EQ(first->branch()->refName(), QStringLiteral("feature/t-1"));
    EXPECT_EQ(first->baseBranch()->refName(), QStringLiteral("main"));
    EXPECT_EQ(first->branch()->commitHash(), QStringLiteral("1").repeated(40));
    EXPECT_EQ(first->baseBranch()->repository()->objectID(), tool->objectID());
    EXPECT_FALSE(first->isForkedRepository());
    EXPECT_EQ(first->user()->objectID(), account->objectID()) << "the author found by the identity's ID";
    EXPECT_EQ(first->webURL(), QUrl(QStringLiteral("https://dev.example.test/acme/Tools/_git/tool/pullrequest/1")));

    const auto second = tool->pullRequestForIdentifier(QStringLiteral("2"));
    const qsizetype sent = server.requests().size();
    dialect.setThreads(
        QStringLiteral("tool"), 2,
        {AzureDevOpsDialect::threadJSON(
             12, {AzureDevOpsDialect::commentJSON(1, 0, QStringLiteral("Why this?"), grace),
                  AzureDevOpsDialect::commentJSON(2, 1, QStringLiteral("Because."), ada),
                  AzureDevOpsDialect::commentJSON(3, 2, QStringLiteral("Fine."), grace)}),
         AzureDevOpsDialect::threadJSON(
             13, {AzureDevOpsDialect::commentJSON(1, 0, QStringLiteral("Ada voted 10"), ada, QStringLiteral("system"))}),
         AzureDevOpsDialect::threadJSON(14, {AzureDevOpsDialect::commentJSON(1, 0, QStringLiteral("Thanks"), grace)})},
        2);
    ASSERT_FALSE(reloadOne(*second));
    ASSERT_EQ(server.requests().size(), sent + 1);
    EXPECT_TRUE(server.requests().last().target.startsWith("/acme/p-1/_apis/git/repositories/tool/pullrequests/2?"))
        << "by the project's ID";

    std::atomic<bool> done{false};
    ErrorPtr outcome;
    VLServicePullRequestCommentManager().reloadCommentsWithServicePullRequest(*second, *account,
                                                                              [&](const ErrorPtr& error) {
                                                                                  outcome = error;
                                                                                  done = true;
                                                                              });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 60000));
    settle();
    ASSERT_FALSE(outcome) << describe(outcome);
    QStringList threads;
    for (const auto& top : second->allMainComments()) {
        QStringList texts{top->identifier() + QLatin1Char(' ') + top->body()};
        auto replies = top->allChildComments();
        std::sort(replies.begin(), replies.end(),
                  [](const auto& a, const auto& b) { return a->identifier() < b->identifier(); });
        for (const auto& reply : replies)
            texts.append(reply->identifier() + QLatin1Char(' ') + reply->body());
        threads.append(texts.join(QStringLiteral(" | ")));
    }
    threads.sort();
    EXPECT_EQ(threads, (QStringList{"12/1 Why this? | 12/2 Because. | 12/3 Fine.", "14/1 Thanks"}))
        << "every later comment of a thread under its first; the service's notes left out";
    EXPECT_EQ(second->pullRequestCommentForID(QStringLiteral("12/3"))->parentComment()->identifier(),
              QStringLiteral("12/1"));
}

namespace {

// "id body" of every comment, replies indented beneath their parents, threads by identifier.
QStringList commentTree(const QList<std::shared_ptr<VLServicePullRequestComment>>& comments, int depth = 0)
{
    auto sorted = comments;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a->identifier().toLongLong() < b->identifier().toLongLong(); });
    QStringList lines;
    for (const auto& comment : sorted) {
        lines.append(QString(depth * 2, QLatin1Char(' ')) + comment->identifier() + QLatin1Char(' ') + comment->body());
        lines += commentTree(comment->allChildComments(), depth + 1);
    }
    return lines;
}

} // namespace

// Bitbucket and Bitbucket Server load one pull request alone by its ID, and its conversation page
// by page: on Bitbucket a reply on a later page than its parent still hangs under it and entries
// of other kinds are left out; Bitbucket Server's threads come nested, and a page of approvals
// alone is not the end.
TEST_F(PullRequestSync, bitbucketServicesReloadOnePullRequestAndItsThreads)
{
    BitbucketDialect bitbucket(Token, QStringLiteral("ada"));
    bitbucket.setUser(QStringLiteral("{u-7}"), QStringLiteral("Ada"));
    bitbucket.addRepository(QStringLiteral("{r-1}"), QStringLiteral("tool"));
    bitbucket.addPullRequest(QStringLiteral("ada/tool"), 1, QStringLiteral("Change"), QStringLiteral("OPEN"),
                             QStringLiteral("topic"), QStringLiteral("ada/tool"));
    QList<QJsonObject> comments{bitbucket.commentJSON(10, QStringLiteral("Why?"))};
    for (int i = 0; i < 110; ++i)
        comments.append(bitbucket.commentJSON(100 + i, QStringLiteral("Note %1").arg(i)));
    QJsonObject other = bitbucket.commentJSON(300, QStringLiteral("Not a comment"));
    other.insert(QStringLiteral("type"), QStringLiteral("pullrequest_activity"));
    comments.append(other);
    comments.append(bitbucket.commentJSON(11, QStringLiteral("Because."), 10));
    bitbucket.setComments(QStringLiteral("ada/tool"), 1, comments);
    LoopbackHTTPServer bitbucketServer([&](const auto& request) { return bitbucket.answer(request); });
    const auto tool = repository(Type::Bitbucket, bitbucketServer.url(), QStringLiteral("ada"), Token,
                                 VLServiceAccountAuthenticationMethod::AccessToken);
    account->setAccountID(QStringLiteral("{u-7}"));
    tool->setRepositoryID(QStringLiteral("{r-1}"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    ASSERT_FALSE(reload(*tool));
    const auto pullRequest = tool->pullRequestForIdentifier(QStringLiteral("1"));
    ASSERT_TRUE(pullRequest);
    ASSERT_FALSE(reloadOne(*pullRequest));
    EXPECT_TRUE(bitbucketServer.requests().last().target.endsWith("/tool/pullrequests/1"))
        << bitbucketServer.requests().last().target.toStdString();
    const auto reloadComments = [&](const VLServicePullRequest& pullRequest) {
        std::atomic<bool> done{false};
        ErrorPtr outcome;
        VLServicePullRequestCommentManager().reloadCommentsWithServicePullRequest(pullRequest, *account,
                                                                                  [&](const ErrorPtr& error) {
                                                                                      outcome = error;
                                                                                      done = true;
                                                                                  });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 60000));
        settle();
        return outcome;
    };
    const ErrorPtr loaded = reloadComments(*pullRequest);
    ASSERT_FALSE(loaded) << describe(loaded);
    const QStringList bitbucketTree = commentTree(pullRequest->allMainComments());
    ASSERT_EQ(bitbucketTree.size(), 112) << bitbucketTree.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(bitbucketTree.mid(0, 2), (QStringList{"10 Why?", "  11 Because."}))
        << "the reply of the second page under its parent on the first";
    EXPECT_FALSE(pullRequest->pullRequestCommentForID(QStringLiteral("300")));

    StashDialect stash(Token, QStringLiteral("ada"));
    stash.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    stash.addRepository(300, QStringLiteral("tool"));
    stash.addPullRequest(QStringLiteral("tool"), 4, QStringLiteral("Change"), QStringLiteral("OPEN"));
    for (int i = 0; i < 120; ++i)
        stash.addApproval(QStringLiteral("tool"), 4);
    stash.setComments(QStringLiteral("tool"), 4,
                      {stash.commentJSON(1, QStringLiteral("Why?")), stash.commentJSON(2, QStringLiteral("Because."), 1),
                       stash.commentJSON(3, QStringLiteral("Fine."), 2), stash.commentJSON(4, QStringLiteral("Thanks"))});
    LoopbackHTTPServer stashServer([&](const auto& request) { return stash.answer(request); });
    const auto stashTool = repository(Type::Stash, stashServer.url(), QStringLiteral("ada"));
    stashTool->setRepositoryID(QStringLiteral("300"));
    ASSERT_TRUE(mainContext().save(&error));
    ASSERT_FALSE(reload(*stashTool));
    const auto stashPullRequest = stashTool->pullRequestForIdentifier(QStringLiteral("4"));
    ASSERT_TRUE(stashPullRequest);
    ASSERT_FALSE(reloadOne(*stashPullRequest));
    EXPECT_TRUE(stashServer.requests().last().target.startsWith("/rest/api/1.0/projects/~ada/repos/tool/pull-requests/4"))
        << stashServer.requests().last().target.toStdString();
    ASSERT_FALSE(reloadComments(*stashPullRequest));
    EXPECT_EQ(commentTree(stashPullRequest->allMainComments()),
              (QStringList{"1 Why?", "  2 Because.", "    3 Fine.", "4 Thanks"}))
        << "nested as the server nests them, past a first page of approvals alone";
    EXPECT_EQ(stashPullRequest->pullRequestCommentForID(QStringLiteral("3"))->version(), 0);
}
