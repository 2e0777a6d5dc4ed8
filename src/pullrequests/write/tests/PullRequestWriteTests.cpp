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
#include "VLServiceClosePullRequestsOperation.h"
#include "VLServiceContextManager.h"
#include "VLServiceCreatePullRequestCommentOperation.h"
#include "VLServiceCreatePullRequestOperation.h"
#include "VLServiceErrors.h"
#include "VLServiceMergePullRequestsOperation.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestComment.h"
#include "VLServicePullRequestCommentManager.h"
#include "VLServicePullRequestCreationInfo.h"
#include "VLServicePullRequestManager.h"
#include "VLServicePullRequestMergeOptions.h"
#include "VLServicePullRequestUpdateInfo.h"
#include "VLServicePullRequestWriteCommands.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <atomic>
#include <map>

namespace {

using Type = VLServiceType;
using Handler = std::function<void(const ErrorPtr&)>;

const QByteArray Token = "glpat-pullrequestwrites0123456789";

QJsonObject bodyOf(const LoopbackHTTPServer::Request& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// The write verbs through the real managers, queue, client and store against the loopback
// dialects; the token on the real keychain (a daemon on a private bus).
class PullRequestWrite : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        VLServiceActivityManager::sharedManager().removeAllServiceActivities();
        notifications.record(VLServiceAccountsDidUpdateNotification);
        notifications.record(VLServicePullRequestsDidUpdateNotification);
        notifications.record(VLServicePullRequestCommentsDidUpdateNotification);
    }
    void TearDown() override
    {
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    // A verb's handler may run before its operation's posts reach the main queue: what the verbs so
    // far post is let in first, so that none of it counts as the next verb's.
    void forgetPostedNotifications()
    {
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        notifications.clear();
    }
    // A token account "ada" (ID 7) of the type on a service whose API is the server, owning "tool"
    // (repository ID 100).
    std::shared_ptr<VLServiceRepository> repository(Type type, const QUrl& apiURL,
                                                    const QByteArray& token = Token,
                                                    const QString& accountName = {})
    {
        ErrorPtr error;
        std::shared_ptr<VLService> service =
            VLService::isPublicServiceType(type)
                ? VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error)
                : VLService::fetchOrCreatePrivateServiceWithType(type, apiURL, mainContext(), &error);
        service->setApiURL(apiURL);
        account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        // Bitbucket takes the token as an OAuth access token.
        account->setAuthenticationMethod(type == Type::Bitbucket
                                             ? VLServiceAccountAuthenticationMethod::AccessToken
                                             : VLServiceAccountAuthenticationMethod::PrivateToken);
        account->setAccountID(QStringLiteral("7"));
        account->setAccountName(accountName);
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
    // Runs a command and waits for its handler; the handler's error.
    ErrorPtr run(const std::function<void(Handler)>& command)
    {
        auto done = std::make_shared<std::atomic<bool>>(false);
        auto outcome = std::make_shared<ErrorPtr>();
        command([done, outcome](const ErrorPtr& error) {
            *outcome = error;
            *done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done->load(); }, 60000));
        drainMainQueue();
        return *outcome;
    }
    ErrorPtr reload(const VLServiceRepository& tool)
    {
        return run([&](Handler handler) {
            VLServicePullRequestManager().reloadWithServiceRepository(tool, *account, handler);
        });
    }
    ErrorPtr reloadComments(const VLServicePullRequest& pullRequest)
    {
        return run([&](Handler handler) {
            VLServicePullRequestCommentManager().reloadCommentsWithServicePullRequest(pullRequest, *account,
                                                                                      handler);
        });
    }
    ErrorPtr create(const VLServiceRepository& tool, const VLServicePullRequestCreationInfo& info)
    {
        return run([&](Handler handler) {
            VLServicePullRequestManager().createServicePullRequest(info, tool, *account, handler);
        });
    }
    static VLServicePullRequestCreationInfo creationInfo(const QString& title, const QString& head)
    {
        VLServicePullRequestCreationInfo info;
        info.title = title;
        info.body = QStringLiteral("Adds the login.\n\n<b>Not markup</b> & “quotes”");
        info.branchRefName = head;
        info.baseBranchRefName = QStringLiteral("main");
        info.sourceUserName = QStringLiteral("ada");
        info.sourceRepositoryName = QStringLiteral("tool");
        info.sourceRepositoryID = QStringLiteral("100");
        info.targetUserName = QStringLiteral("ada");
        info.targetRepositoryName = QStringLiteral("tool");
        info.targetRepositoryID = QStringLiteral("100");
        info.sourceAccountID = info.targetAccountID = QStringLiteral("7");
        return info;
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
};

// What one service is sent for each verb: the method, the path below the API's address, and the
// JSON body exactly (unset fields absent).
struct ServiceRequests {
    Type type;
    QByteArray prefix;
    QByteArray create;
    QString head;
    QJsonObject createBody;
    QByteArray edit;
    QByteArray editMethod;
    QByteArray comment;
    QByteArray commentPrefix; // an edited or deleted comment's path, before its ID
    QByteArray editCommentMethod;
    QByteArray merge;
    QJsonObject mergeBody;
    QByteArray close;
    QByteArray closeMethod;
    QJsonObject closeBody;
};

} // namespace

TEST(PullRequestWriteSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(
        QStringLiteral("PullRequestWrite.*:PullRequestWriteFailures.*"), &output))
        << output.constData();
}

// Every verb on GitHub and GitLab, as the server saw it and as the store keeps it: a new pull
// request under the target repository with its author (a new account), an edit of the title alone
// that keeps the description, a comment, its edit, its deletion and the reload that drops it, a
// merge and a close that take the records away.
TEST_F(PullRequestWrite, eachVerbSendsWhatItsServiceExpectsAndKeepsTheAnswer)
{
    const QList<ServiceRequests> services{
        {Type::GitHub, "", "/repos/ada/tool/pulls", QStringLiteral("grace:feature/login"),
         QJsonObject{
             {QStringLiteral("title"), QStringLiteral("Login")},
             {QStringLiteral("body"), QStringLiteral("Adds the login.\n\n<b>Not markup</b> & “quotes”")},
             {QStringLiteral("head"), QStringLiteral("grace:feature/login")},
             {QStringLiteral("base"), QStringLiteral("main")}},
         "/repos/ada/tool/pulls/1", "PATCH", "/repos/ada/tool/issues/1/comments",
         "/repos/ada/tool/issues/comments/", "PATCH", "/repos/ada/tool/pulls/1/merge",
         QJsonObject{{QStringLiteral("merge_method"), QStringLiteral("squash")},
                     {QStringLiteral("sha"), QStringLiteral("c").repeated(40)}},
         "/repos/ada/tool/pulls/2", "PATCH",
         QJsonObject{{QStringLiteral("state"), QStringLiteral("closed")}}},
        {Type::GitLabCEEE, "/api/v4", "/projects/ada%2Ftool/merge_requests", QStringLiteral("feature/login"),
         QJsonObject{{QStringLiteral("title"), QStringLiteral("Login")},
                     {QStringLiteral("description"),
                      QStringLiteral("Adds the login.\n\n<b>Not markup</b> & “quotes”")},
                     {QStringLiteral("source_branch"), QStringLiteral("feature/login")},
                     {QStringLiteral("target_branch"), QStringLiteral("main")},
                     {QStringLiteral("target_project_id"), 100}},
         "/projects/ada%2Ftool/merge_requests/1", "PUT", "/projects/ada%2Ftool/merge_requests/1/notes",
         "/projects/ada%2Ftool/merge_requests/1/notes/", "PUT", "/projects/ada%2Ftool/merge_requests/1/merge",
         QJsonObject{{QStringLiteral("sha"), QStringLiteral("c").repeated(40)}},
         "/projects/ada%2Ftool/merge_requests/2", "PUT",
         QJsonObject{{QStringLiteral("state_event"), QStringLiteral("close")}}},
    };
    for (const ServiceRequests& expected : services) {
        SCOPED_TRACE(int(expected.type));
        std::unique_ptr<GitHubDialect> github;
        std::unique_ptr<GitLabDialect> gitlab;
        if (expected.type == Type::GitHub) {
            github = std::make_unique<GitHubDialect>(Token);
            github->setUser(99, QStringLiteral("grace"), QStringLiteral("Grace Hopper"));
        } else {
            gitlab = std::make_unique<GitLabDialect>(Token);
            gitlab->setUser(99, QStringLiteral("grace"), QStringLiteral("Grace Hopper"));
        }
        LoopbackHTTPServer server(
            [&](const auto& request) { return github ? github->answer(request) : gitlab->answer(request); });
        const auto tool = repository(expected.type, server.url());
        const auto last = [&] { return server.requests().last(); };

        // GitHub names the head of a fork "owner:branch"; sent as given.
        ASSERT_FALSE(create(*tool, creationInfo(QStringLiteral("Login"), expected.head)));
        EXPECT_EQ(last().method, "POST");
        EXPECT_EQ(last().target, expected.prefix + expected.create);
        EXPECT_EQ(bodyOf(last()), expected.createBody);
        ASSERT_EQ(tool->allPullRequests().size(), 1);
        const auto pullRequest = tool->allPullRequests().first();
        EXPECT_EQ(pullRequest->number(), 1);
        EXPECT_EQ(pullRequest->body(), QStringLiteral("Adds the login.\n\n<b>Not markup</b> & “quotes”"));
        ASSERT_TRUE(pullRequest->user());
        EXPECT_EQ(pullRequest->user()->username(), QStringLiteral("grace")) << "the author, a new account";
        EXPECT_NE(pullRequest->user()->objectID(), account->objectID());
        // Posted from the main queue once the store has saved, which may be after the verb answered.
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] { return notifications.named(VLServicePullRequestsDidUpdateNotification).size() == 1; }));
        EXPECT_EQ(notifications.all().last().changeset->insertedObjectsCount(), 1u);
        EXPECT_EQ(
            notifications.all()
                .last()
                .userInfo.value(QString::fromLatin1(VLServiceNotificationUserInfoServiceRepositoryIDKey))
                .value<ObjectID>(),
            tool->objectID());

        VLServicePullRequestUpdateInfo edit;
        edit.title = QStringLiteral("Login page");
        ASSERT_FALSE(run([&](Handler handler) {
            VLServicePullRequestManager().editPullRequest(*pullRequest, *account, edit, handler);
        }));
        EXPECT_EQ(last().method, expected.editMethod);
        EXPECT_EQ(last().target, expected.prefix + expected.edit);
        const QString titleKey = QStringLiteral("title");
        EXPECT_EQ(bodyOf(last()), (QJsonObject{{titleKey, QStringLiteral("Login page")}}));
        EXPECT_EQ(pullRequest->title(), QStringLiteral("Login page"));
        EXPECT_EQ(pullRequest->body(), QStringLiteral("Adds the login.\n\n<b>Not markup</b> & “quotes”"));

        const QString text = QStringLiteral("Looks good.\nOne nit: ") + QString(100 * 1024, QLatin1Char('x'));
        ASSERT_FALSE(run([&](Handler handler) {
            VLServicePullRequestCommentManager().createPullRequestComment(*pullRequest, text, *account,
                                                                          handler);
        }));
        EXPECT_EQ(last().method, "POST");
        EXPECT_EQ(last().target, expected.prefix + expected.comment);
        EXPECT_EQ(bodyOf(last()), (QJsonObject{{QStringLiteral("body"), text}}));
        ASSERT_EQ(pullRequest->allComments().size(), 1);
        const auto comment = pullRequest->allComments().first();
        EXPECT_EQ(comment->body(), text);
        // Posted from the main queue, like the pull requests' notification above.
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] { return !notifications.named(VLServicePullRequestCommentsDidUpdateNotification).isEmpty(); }));

        ASSERT_FALSE(run([&](Handler handler) {
            VLServicePullRequestCommentManager().editPullRequestComment(
                *pullRequest, *comment, QStringLiteral("Fine."), *account, handler);
        }));
        EXPECT_EQ(last().method, expected.editCommentMethod);
        EXPECT_EQ(last().target, expected.prefix + expected.commentPrefix + comment->identifier().toLatin1());
        EXPECT_EQ(comment->body(), QStringLiteral("Fine."));

        ASSERT_FALSE(run([&](Handler handler) {
            VLServicePullRequestCommentManager().deletePullRequestComment(*pullRequest, *comment, *account,
                                                                          handler);
        }));
        EXPECT_EQ(last().method, "DELETE");
        EXPECT_EQ(last().target, expected.prefix + expected.commentPrefix + comment->identifier().toLatin1());
        EXPECT_EQ(pullRequest->allComments().size(), 1)
            << "the record stays until the conversation is loaded";
        ASSERT_FALSE(reloadComments(*pullRequest));
        EXPECT_TRUE(pullRequest->allComments().isEmpty());

        ASSERT_FALSE(create(*tool, creationInfo(QStringLiteral("Second"), QStringLiteral("other"))));
        ASSERT_EQ(tool->allPullRequests().size(), 2);
        forgetPostedNotifications();
        VLServicePullRequestMergeOptions squash;
        squash.mergeType = VLServicePullRequestMergeType::Squash;
        ASSERT_FALSE(run([&](Handler handler) {
            VLServicePullRequestManager().mergePullRequest(*pullRequest, *account, squash, handler);
        }));
        EXPECT_EQ(last().method, "PUT");
        EXPECT_EQ(last().target, expected.prefix + expected.merge);
        EXPECT_EQ(bodyOf(last()), expected.mergeBody);
        ASSERT_EQ(tool->allPullRequests().size(), 1) << "the merged one is gone";
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] { return notifications.named(VLServicePullRequestsDidUpdateNotification).size() == 1; }));

        const auto remaining = tool->allPullRequests().first();
        ASSERT_FALSE(run([&](Handler handler) {
            VLServicePullRequestManager().closePullRequest(*remaining, *account, handler);
        }));
        EXPECT_EQ(last().method, expected.closeMethod);
        EXPECT_EQ(last().target, expected.prefix + expected.close);
        EXPECT_EQ(bodyOf(last()), expected.closeBody);
        EXPECT_TRUE(tool->allPullRequests().isEmpty());
        ASSERT_FALSE(reload(*tool));
        EXPECT_TRUE(tool->allPullRequests().isEmpty()) << "the service agrees: nothing is open";
        EXPECT_FALSE(allActivityText().contains(QString::fromLatin1(Token)));
        forgetPostedNotifications();
    }
}

// Bitbucket and Bitbucket Server, every verb with a reply among them, as the server saw it: a
// reply names the answered comment's own ID and is stored under it; Bitbucket Server's changes
// name the versions they were made against, and the versions the server returns are kept.
TEST_F(PullRequestWrite, bitbucketServicesSendWhatTheyExpectAndThreadReplies)
{
    for (const Type type : {Type::Bitbucket, Type::Stash}) {
        SCOPED_TRACE(int(type));
        const bool stash = type == Type::Stash;
        std::unique_ptr<BitbucketDialect> bitbucket;
        std::unique_ptr<StashDialect> server2;
        if (stash) {
            server2 = std::make_unique<StashDialect>(Token, QStringLiteral("ada"));
            server2->setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
        } else {
            bitbucket = std::make_unique<BitbucketDialect>(Token, QStringLiteral("ada"));
            bitbucket->setUser(QStringLiteral("7"), QStringLiteral("Ada Lovelace"));
        }
        LoopbackHTTPServer server([&](const auto& request) {
            return bitbucket ? bitbucket->answer(request) : server2->answer(request);
        });
        const auto tool = repository(type, server.url());
        const QByteArray base = stash ? "/rest/api/1.0/projects/~ada/repos/tool/pull-requests"
                                      : "/2.0/repositories/7/tool/pullrequests";
        const auto last = [&] { return server.requests().last(); };
        const auto ref = [](const char* branch) {
            return QJsonObject{{QStringLiteral("id"), QStringLiteral("refs/heads/") + QLatin1String(branch)},
                               {QStringLiteral("repository"),
                                QJsonObject{{QStringLiteral("slug"), QStringLiteral("tool")},
                                            {QStringLiteral("project"),
                                             QJsonObject{{QStringLiteral("key"), QStringLiteral("~ada")}}}}}};
        };
        const auto branch = [](const char* name) {
            return QJsonObject{
                {QStringLiteral("branch"), QJsonObject{{QStringLiteral("name"), QLatin1String(name)}}}};
        };

        const ErrorPtr created =
            create(*tool, creationInfo(QStringLiteral("Login"), QStringLiteral("feature/login")));
        ASSERT_FALSE(created) << describe(created);
        EXPECT_EQ(last().method, "POST");
        EXPECT_EQ(last().target, base);
        const QString body = QStringLiteral("Adds the login.\n\n<b>Not markup</b> & “quotes”");
        EXPECT_EQ(bodyOf(last()), (stash ? QJsonObject{{QStringLiteral("title"), QStringLiteral("Login")},
                                                       {QStringLiteral("description"), body},
                                                       {QStringLiteral("fromRef"), ref("feature/login")},
                                                       {QStringLiteral("toRef"), ref("main")}}
                                         : QJsonObject{{QStringLiteral("title"), QStringLiteral("Login")},
                                                       {QStringLiteral("description"), body},
                                                       {QStringLiteral("source"), branch("feature/login")},
                                                       {QStringLiteral("destination"), branch("main")}}));
        ASSERT_EQ(tool->allPullRequests().size(), 1);
        const auto pullRequest = tool->allPullRequests().first();

        VLServicePullRequestUpdateInfo edit;
        edit.title = QStringLiteral("Login page");
        if (stash)
            edit.version = pullRequest->version();
        ASSERT_FALSE(run([&](Handler handler) {
            VLServicePullRequestManager().editPullRequest(*pullRequest, *account, edit, handler);
        }));
        EXPECT_EQ(last().method, "PUT");
        EXPECT_EQ(last().target, base + "/1");
        const QJsonObject edited = stash
                                       ? QJsonObject{{QStringLiteral("version"), 0},
                                                     {QStringLiteral("title"), QStringLiteral("Login page")}}
                                       : QJsonObject{{QStringLiteral("title"), QStringLiteral("Login page")}};
        EXPECT_EQ(bodyOf(last()), edited);
        EXPECT_EQ(pullRequest->title(), QStringLiteral("Login page"));
        if (stash) {
            EXPECT_EQ(pullRequest->version(), 1) << "the version the server returned";
        }

        ASSERT_FALSE(run([&](Handler handler) {
            VLServicePullRequestCommentManager().createPullRequestComment(
                *pullRequest, QStringLiteral("Why?"), *account, handler);
        }));
        EXPECT_EQ(last().target, base + "/1/comments");
        ASSERT_EQ(pullRequest->allComments().size(), 1);
        const auto question = pullRequest->allComments().first();
        ASSERT_FALSE(run([&](Handler handler) {
            VLServicePullRequestCommentManager().replyToPullRequestComment(
                *pullRequest, *question, QStringLiteral("Because."), *account, handler);
        }));
        EXPECT_EQ(last().method, "POST");
        EXPECT_EQ(last().target, base + "/1/comments");
        const QJsonObject parent{{QStringLiteral("id"), question->identifier().toLongLong()}};
        EXPECT_EQ(bodyOf(last()),
                  (stash ? QJsonObject{{QStringLiteral("text"), QStringLiteral("Because.")},
                                       {QStringLiteral("parent"), parent}}
                         : QJsonObject{{QStringLiteral("content"),
                                        QJsonObject{{QStringLiteral("raw"), QStringLiteral("Because.")}}},
                                       {QStringLiteral("parent"), parent}}));
        ASSERT_EQ(question->allChildComments().size(), 1) << "the reply hangs under the answered comment";
        const auto answer = question->allChildComments().first();
        EXPECT_EQ(answer->body(), QStringLiteral("Because."));
        EXPECT_EQ(pullRequest->allMainComments().size(), 1);

        ASSERT_FALSE(run([&](Handler handler) {
            VLServicePullRequestCommentManager().editPullRequestComment(
                *pullRequest, *answer, QStringLiteral("Fine."), *account, handler);
        }));
        EXPECT_EQ(last().method, "PUT");
        EXPECT_EQ(last().target, base + "/1/comments/" + answer->identifier().toLatin1());
        EXPECT_EQ(bodyOf(last()),
                  (stash ? QJsonObject{{QStringLiteral("text"), QStringLiteral("Fine.")},
                                       {QStringLiteral("version"), 0}}
                         : QJsonObject{{QStringLiteral("content"),
                                        QJsonObject{{QStringLiteral("raw"), QStringLiteral("Fine.")}}}}));
        EXPECT_EQ(answer->body(), QStringLiteral("Fine."));
        if (stash) {
            EXPECT_EQ(answer->version(), 1) << "the comment's new version is kept";
        }

        ASSERT_FALSE(run([&](Handler handler) {
            VLServicePullRequestCommentManager().deletePullRequestComment(*pullRequest, *answer, *account,
                                                                          handler);
        }));
        EXPECT_EQ(last().method, "DELETE");
        EXPECT_EQ(last().target,
                  base + "/1/comments/" + answer->identifier().toLatin1() + (stash ? "?version=1" : ""));

        ASSERT_FALSE(create(*tool, creationInfo(QStringLiteral("Second"), QStringLiteral("other"))));
        VLServicePullRequestMergeOptions squash;
        squash.mergeType = VLServicePullRequestMergeType::Squash;
        ASSERT_FALSE(run([&](Handler handler) {
            VLServicePullRequestManager().mergePullRequest(*pullRequest, *account, squash, handler);
        }));
        EXPECT_EQ(last().method, "POST");
        EXPECT_EQ(last().target, base + (stash ? "/1/merge?version=1" : "/1/merge"));
        EXPECT_EQ(bodyOf(last()),
                  (stash ? QJsonObject{}
                         : QJsonObject{{QStringLiteral("merge_strategy"), QStringLiteral("squash")}}));
        ASSERT_EQ(tool->allPullRequests().size(), 1);
        ASSERT_FALSE(run([&](Handler handler) {
            VLServicePullRequestManager().closePullRequest(*tool->allPullRequests().first(), *account,
                                                           handler);
        }));
        EXPECT_EQ(last().target, base + (stash ? "/2/decline?version=0" : "/2/decline"));
        EXPECT_TRUE(tool->allPullRequests().isEmpty());
        forgetPostedNotifications();
    }
}

// Azure DevOps, every verb as the server saw it: the project's repository by name, branches as
// full ref names, a merge that completes at the stored head commit (refused, and the record kept,
// once the head moved), a new comment that opens a thread, a reply that names the answered comment
// of its thread and is stored under the thread's first comment, comment edits by thread.
TEST_F(PullRequestWrite, azureDevOpsWritesThroughItsProjectAndThreads)
{
    AzureDevOpsDialect dialect(Token, QStringLiteral("acme"));
    dialect.setUser(QStringLiteral("7"), QStringLiteral("ada@example.test"), QStringLiteral("Ada"));
    dialect.addProject(QStringLiteral("p-1"), QStringLiteral("Tools"));
    dialect.addRepository(QStringLiteral("100"), QStringLiteral("tool"), QStringLiteral("p-1"));
    const QJsonObject ada =
        AzureDevOpsDialect::identityJSON(QStringLiteral("7"), QStringLiteral("ada@example.test"), QStringLiteral("Ada"));
    const QJsonObject grace = AzureDevOpsDialect::identityJSON(
        QStringLiteral("8"), QStringLiteral("grace@example.test"), QStringLiteral("Grace"));
    dialect.addPullRequest(QStringLiteral("tool"), 5, QStringLiteral("Topic"), QStringLiteral("active"),
                           QStringLiteral("topic"), QStringLiteral("main"), grace);
    dialect.setThreads(QStringLiteral("tool"), 5,
                       {AzureDevOpsDialect::threadJSON(
                           12, {AzureDevOpsDialect::commentJSON(1, 0, QStringLiteral("Why?"), grace),
                                AzureDevOpsDialect::commentJSON(2, 1, QStringLiteral("Which part?"), ada)})});
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto tool = repository(Type::AzureDevOps, server.url(), Token, QStringLiteral("acme"));
    const auto project =
        VLServiceAccount::organizationServiceAccountWithService(account->service(), QStringLiteral("Tools"));
    project->setAccountID(QStringLiteral("p-1"));
    tool->setAccount(project);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    ASSERT_FALSE(reload(*tool));
    const auto topic = tool->pullRequestForIdentifier(QStringLiteral("5"));
    ASSERT_TRUE(topic);
    ASSERT_FALSE(reloadComments(*topic));
    ASSERT_EQ(topic->allComments().size(), 2);

    const QByteArray base = "/acme/Tools/_apis/git/repositories/tool/pullrequests";
    const auto last = [&] { return server.requests().last(); };
    const auto path = [&] { return last().target.left(last().target.indexOf('?')); };

    VLServicePullRequestCreationInfo info = creationInfo(QStringLiteral("Login"), QStringLiteral("feature/login"));
    info.targetUserName = QStringLiteral("Tools");
    ASSERT_FALSE(create(*tool, info));
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(path(), base);
    EXPECT_EQ(bodyOf(last()),
              (QJsonObject{{QStringLiteral("title"), QStringLiteral("Login")},
                           {QStringLiteral("description"), info.body},
                           {QStringLiteral("sourceRefName"), QStringLiteral("refs/heads/feature/login")},
                           {QStringLiteral("targetRefName"), QStringLiteral("refs/heads/main")}}));
    ASSERT_EQ(tool->allPullRequests().size(), 2);
    const auto login = tool->pullRequestForIdentifier(QStringLiteral("9001"));
    ASSERT_TRUE(login);

    VLServicePullRequestUpdateInfo edit;
    edit.body = QStringLiteral("Adds the login page.");
    ASSERT_FALSE(run([&](Handler handler) { VLServicePullRequestManager().editPullRequest(*login, *account, edit, handler); }));
    EXPECT_EQ(last().method, "PATCH");
    EXPECT_EQ(path(), base + "/9001");
    EXPECT_EQ(bodyOf(last()), (QJsonObject{{QStringLiteral("description"), QStringLiteral("Adds the login page.")}}))
        << "the title is left as it is";
    EXPECT_EQ(login->body(), QStringLiteral("Adds the login page."));
    EXPECT_EQ(login->title(), QStringLiteral("Login"));

    ASSERT_FALSE(run([&](Handler handler) {
        VLServicePullRequestCommentManager().createPullRequestComment(*topic, QStringLiteral("Looks good."), *account,
                                                                      handler);
    }));
    EXPECT_EQ(path(), base + "/5/threads");
    EXPECT_EQ(bodyOf(last()),
              (QJsonObject{{QStringLiteral("comments"),
                            QJsonArray{QJsonObject{{QStringLiteral("parentCommentId"), 0},
                                                   {QStringLiteral("content"), QStringLiteral("Looks good.")},
                                                   {QStringLiteral("commentType"), 1}}}},
                           {QStringLiteral("status"), 1}}));
    ASSERT_TRUE(topic->pullRequestCommentForID(QStringLiteral("9002/1"))) << "a new thread's first comment";

    const auto answered = topic->pullRequestCommentForID(QStringLiteral("12/2"));
    ASSERT_TRUE(answered);
    ASSERT_FALSE(run([&](Handler handler) {
        VLServicePullRequestCommentManager().replyToPullRequestComment(*topic, *answered, QStringLiteral("The login."),
                                                                       *account, handler);
    }));
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(path(), base + "/5/threads/12/comments");
    EXPECT_EQ(bodyOf(last()), (QJsonObject{{QStringLiteral("parentCommentId"), 2},
                                           {QStringLiteral("content"), QStringLiteral("The login.")},
                                           {QStringLiteral("commentType"), 1}}))
        << "the answered comment's own ID, not the thread's first";
    const auto reply = topic->pullRequestCommentForID(QStringLiteral("12/3"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->parentComment()->identifier(), QStringLiteral("12/1"));

    ASSERT_FALSE(run([&](Handler handler) {
        VLServicePullRequestCommentManager().editPullRequestComment(*topic, *reply, QStringLiteral("The login page."),
                                                                    *account, handler);
    }));
    EXPECT_EQ(last().method, "PATCH");
    EXPECT_EQ(path(), base + "/5/threads/12/comments/3");
    EXPECT_EQ(bodyOf(last()), (QJsonObject{{QStringLiteral("content"), QStringLiteral("The login page.")}}));
    EXPECT_EQ(reply->body(), QStringLiteral("The login page."));
    ASSERT_FALSE(run([&](Handler handler) {
        VLServicePullRequestCommentManager().deletePullRequestComment(*topic, *reply, *account, handler);
    }));
    EXPECT_EQ(last().method, "DELETE");
    EXPECT_EQ(path(), base + "/5/threads/12/comments/3");

    const QString head = topic->branch()->commitHash();
    backgroundContext()->performAndWait([&] {
        backgroundContext()
            ->existingObjectWithID(topic->branch()->objectID(), nullptr)
            ->setValue(QStringLiteral("commitHash"), QStringLiteral("d").repeated(40));
        backgroundContext()->save(nullptr);
    });
    drainMainQueue();
    const ErrorPtr stale = run([&](Handler handler) {
        VLServicePullRequestManager().mergePullRequest(*topic, *account, VLServicePullRequestMergeOptions(), handler);
    });
    ASSERT_TRUE(stale) << "the head moved since it was loaded";
    // The refusal loads the list again by itself; its requests may come before or after the
    // refused one is read here, so that one is looked for, and the reload is waited for before
    // the next merge, which it would otherwise race.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return topic->branch()->commitHash() == head; }, 30000))
        << "what the server holds is loaded again";
    forgetPostedNotifications();
    QList<LoopbackHTTPServer::Request> merges;
    for (const auto& request : server.requests())
        if (request.method == "PATCH" && request.target.left(request.target.indexOf('?')) == base + "/5")
            merges.append(request);
    ASSERT_EQ(merges.size(), 1) << "the refused merge is not sent again by itself";
    EXPECT_EQ(bodyOf(merges.last())
                  .value(QStringLiteral("lastMergeSourceCommit"))
                  .toObject()
                  .value(QStringLiteral("commitId")),
              QStringLiteral("d").repeated(40));
    EXPECT_TRUE(tool->pullRequestForIdentifier(QStringLiteral("5"))) << "a refused merge keeps the record";
    ASSERT_FALSE(run([&](Handler handler) {
        VLServicePullRequestManager().mergePullRequest(*topic, *account, VLServicePullRequestMergeOptions(), handler);
    }));
    EXPECT_EQ(last().method, "PATCH");
    EXPECT_EQ(path(), base + "/5");
    EXPECT_EQ(bodyOf(last()), (QJsonObject{{QStringLiteral("status"), QStringLiteral("completed")},
                                           {QStringLiteral("lastMergeSourceCommit"),
                                            QJsonObject{{QStringLiteral("commitId"), head}}}}));
    EXPECT_FALSE(tool->pullRequestForIdentifier(QStringLiteral("5")));
    ASSERT_FALSE(run([&](Handler handler) { VLServicePullRequestManager().closePullRequest(*login, *account, handler); }));
    EXPECT_EQ(path(), base + "/9001");
    EXPECT_EQ(bodyOf(last()), (QJsonObject{{QStringLiteral("status"), QStringLiteral("abandoned")}}));
    EXPECT_TRUE(tool->allPullRequests().isEmpty());

    // From a fork: the branch by its name in the fork, the fork by its ID; the stored head is the
    // fork's. Within one repository no fork is named.
    dialect.addRepository(QStringLiteral("200"), QStringLiteral("tool-fork"), QStringLiteral("p-1"));
    const auto fork = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool-fork"), project);
    fork->setRepositoryID(QStringLiteral("200"));
    fork->setParentRepositoryID(QStringLiteral("100"));
    ASSERT_TRUE(mainContext().save(&error));
    VLServicePullRequestCreationInfo forked = creationInfo(QStringLiteral("Fork login"), QStringLiteral("login"));
    forked.targetUserName = QStringLiteral("Tools");
    forked.sourceUserName = QStringLiteral("Tools");
    forked.sourceRepositoryName = QStringLiteral("tool-fork");
    forked.sourceRepositoryID = QStringLiteral("200");
    ASSERT_FALSE(create(*tool, forked));
    EXPECT_EQ(path(), base) << "created in the target repository";
    EXPECT_EQ(bodyOf(last()).value(QStringLiteral("sourceRefName")), QStringLiteral("refs/heads/login"));
    EXPECT_EQ(bodyOf(last()).value(QStringLiteral("forkSource")),
              (QJsonObject{{QStringLiteral("repository"), QJsonObject{{QStringLiteral("id"), QStringLiteral("200")}}}}));
    ASSERT_EQ(tool->allPullRequests().size(), 1);
    const auto fromFork = tool->allPullRequests().first();
    ASSERT_TRUE(fromFork->branch());
    EXPECT_EQ(fromFork->branch()->repository(), fork);
    EXPECT_TRUE(fromFork->isForkedRepository());
    ASSERT_FALSE(create(*tool, info));
    EXPECT_FALSE(bodyOf(last()).contains(QStringLiteral("forkSource")));
}

namespace {

// One stored open pull request, number 1 from branch "topic", on a fresh server of the type.
struct StoredPullRequest {
    std::unique_ptr<GitHubDialect> github;
    std::unique_ptr<GitLabDialect> gitlab;
    std::unique_ptr<LoopbackHTTPServer> server;
    std::shared_ptr<VLServiceRepository> tool;
    std::shared_ptr<VLServicePullRequest> pullRequest;
    // The service does each write it gets, then loses its answer that way.
    std::shared_ptr<std::atomic<LoopbackHTTPServer::Reply::Loss>> losesWriteAnswers =
        std::make_shared<std::atomic<LoopbackHTTPServer::Reply::Loss>>(LoopbackHTTPServer::Reply::Loss::None);

    void refuseNextWrite(int status, const QJsonObject& body)
    {
        github ? github->refuseNextWrite(status, body) : gitlab->refuseNextWrite(status, body);
    }
    void holdWrites(bool held) { github ? github->holdWrites(held) : gitlab->holdWrites(held); }
    qsizetype writesSeen() const
    {
        qsizetype writes = 0;
        for (const auto& request : server->requests())
            writes += request.method != "GET";
        return writes;
    }
};

} // namespace

class PullRequestWriteFailures : public PullRequestWrite {
protected:
    StoredPullRequest stored(Type type, const QByteArray& token = Token)
    {
        StoredPullRequest stored;
        const QString sha = QStringLiteral("a").repeated(40);
        if (type == Type::GitHub) {
            stored.github = std::make_unique<GitHubDialect>(token);
            stored.github->setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
            const QJsonObject ada{{QStringLiteral("login"), QStringLiteral("ada")},
                                  {QStringLiteral("id"), 7}};
            stored.github->addPullRequest(
                QStringLiteral("ada/tool"),
                GitHubDialect::pullRequestJSON(5, 1, QStringLiteral("Change"), ada, QStringLiteral("topic"),
                                               sha,
                                               GitHubDialect::repositoryJSON(100, QStringLiteral("ada"), 7,
                                                                             QStringLiteral("tool"), false)));
        } else {
            stored.gitlab = std::make_unique<GitLabDialect>(token);
            stored.gitlab->setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
            stored.gitlab->addMergeRequest(
                QStringLiteral("ada/tool"),
                GitLabDialect::mergeRequestJSON(5, 1, QStringLiteral("Change"), stored.gitlab->userJSON(),
                                                QStringLiteral("topic"), QStringLiteral("main"), sha));
        }
        GitHubDialect* github = stored.github.get();
        GitLabDialect* gitlab = stored.gitlab.get();
        stored.server = std::make_unique<LoopbackHTTPServer>(
            [github, gitlab, loses = stored.losesWriteAnswers](const auto& request) {
                auto reply = github ? github->answer(request) : gitlab->answer(request);
                return request.method != "GET" ? reply.lost(*loses) : reply;
            });
        stored.tool = repository(type, stored.server->url());
        EXPECT_FALSE(reload(*stored.tool));
        EXPECT_EQ(stored.tool->allPullRequests().size(), 1);
        stored.pullRequest = stored.tool->pullRequestForIdentifier(QStringLiteral("5"));
        forgetPostedNotifications();
        return stored;
    }
    ErrorPtr merge(const VLServicePullRequest& pullRequest)
    {
        return run([&](Handler handler) {
            VLServicePullRequestManager().mergePullRequest(pullRequest, *account,
                                                           VLServicePullRequestMergeOptions(), handler);
        });
    }
};

// A refusal says what the service said, in the verb's words, and leaves the store as it was.
TEST_F(PullRequestWriteFailures, aRefusedWriteSaysWhatTheServiceSaidAndChangesNothing)
{
    using C = VLServiceErrorCode;
    const auto object = [](const char* json) { return QJsonDocument::fromJson(json).object(); };
    struct Case {
        Type type;
        bool creates;
        QString title;
        int status; // 0: the dialect's own answer
        QJsonObject body;
        C code;
        QString description;
        QString reason;
    };
    const QString createText = QStringLiteral("Can't create Pull Request for branch “topic”");
    const QString mergeText = QStringLiteral("Can't merge Pull Request #1");
    const QList<Case> cases{
        {Type::GitHub,
         true,
         QString(),
         0,
         {},
         C::VLServiceActionValidationError,
         createText,
         QStringLiteral(
             "One or more validation errors prevented the Pull Request from being created on repository "
             "“ada/tool”:\n\n• Title is missing")},
        {Type::GitHub, true, QStringLiteral("Login"), 422,
         object(R"({"message":"Validation Failed","errors":[{"resource":"PullRequest","code":"custom",)"
                R"("message":"A pull request already exists for ada:topic."},)"
                R"({"resource":"PullRequest","field":"base","code":"invalid"}],)"
                R"("documentation_url":"https://docs.github.com/rest/pulls/pulls#create-a-pull-request"})"),
         C::VLServiceActionValidationError, createText,
         QStringLiteral(
             "One or more validation errors prevented the Pull Request from being created on repository "
             "“ada/tool”:\n\n• A pull request already exists for ada:topic.\n• Base branch is invalid")},
        {Type::GitHub, false, QString(), 405,
         object(R"({"message":"Head branch was modified.\nReview and try the merge again.",)"
                R"("documentation_url":"https://docs.github.com/rest/pulls/pulls#merge-a-pull-request"})"),
         C::VLServiceActionValidationError, mergeText,
         QStringLiteral("The following error prevented Pull Request #1 from being merged on repository "
                        "“ada/tool”:\n\nHead branch was modified.\nReview and try the merge again.")},
        {Type::GitHub, false, QString(), 404, object(R"({"message":"Not Found"})"),
         C::VLServiceResourceNotFoundError, mergeText,
         QStringLiteral(
             "Pull Request #1 couldn't be found. Your account might not have sufficient rights to merge "
             "Pull Requests on repository “ada/tool”.")},
        {Type::GitLabCEEE,
         true,
         QString(),
         0,
         {},
         C::VLServiceActionValidationError,
         createText,
         QStringLiteral(
             "One or more validation errors prevented the Pull Request from being created on repository "
             "“ada/tool”:\n\n• Title can't be blank")},
        {Type::GitLabCEEE, false, QString(), 403, object(R"({"message":"403 Forbidden"})"),
         C::VLServicePermissionError, mergeText,
         QStringLiteral("The following error prevented Pull Request #1 from being merged on repository "
                        "“ada/tool”:\n\n403 Forbidden")},
        {Type::GitLabCEEE, false, QString(), 405, object(R"({"message":"405 Method Not Allowed"})"),
         C::VLServiceActionValidationError, mergeText,
         QStringLiteral("The following error prevented Pull Request #1 from being merged on repository "
                        "“ada/tool”:\n\n405 Method Not Allowed")},
    };
    std::map<Type, StoredPullRequest> servers;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.description + QLatin1Char(' ') + c.reason).toStdString());
        if (!servers.count(c.type))
            servers.emplace(c.type, stored(c.type));
        StoredPullRequest& server = servers.at(c.type);
        if (c.status)
            server.refuseNextWrite(c.status, c.body);
        const ErrorPtr error = c.creates
                                   ? create(*server.tool, creationInfo(c.title, QStringLiteral("topic")))
                                   : merge(*server.pullRequest);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), QString::fromLatin1(VLServiceErrorDomain));
        EXPECT_EQ(error->code(), int(c.code));
        EXPECT_EQ(error->localizedDescription(), c.description);
        EXPECT_EQ(error->localizedFailureReason(), c.reason);
        EXPECT_EQ(server.tool->allPullRequests().size(), 1) << "the store is as it was";
        EXPECT_TRUE(account->isValid());
    }
    EXPECT_FALSE(allActivityText().contains(QString::fromLatin1(Token)));
}

// A merge names the head commit last loaded, so that the service merges what the user saw: once
// someone pushed to the branch, the service refuses it in its own words, the record stays and the
// list is loaded again by itself, nothing being sent again; the next merge takes the new head.
TEST_F(PullRequestWriteFailures, aMergeIsRefusedOnceTheHeadMovedSinceItWasLoaded)
{
    struct Case {
        Type type;
        QByteArray merge;
        QString refusal;
    };
    const QList<Case> cases{
        {Type::GitHub, "/repos/ada/tool/pulls/1/merge",
         QStringLiteral("Head branch was modified. Review and try the merge again.")},
        {Type::GitLabCEEE, "/api/v4/projects/ada%2Ftool/merge_requests/1/merge",
         QStringLiteral("SHA does not match HEAD of source branch: ") + QStringLiteral("b").repeated(40)},
    };
    const QString loaded = QStringLiteral("a").repeated(40);
    const QString pushed = QStringLiteral("b").repeated(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        StoredPullRequest server = stored(c.type);
        ASSERT_EQ(server.pullRequest->branch()->commitHash(), loaded);
        const ObjectID pullRequestID = server.pullRequest->objectID();
        if (server.github) {
            const QJsonObject ada{{QStringLiteral("login"), QStringLiteral("ada")},
                                  {QStringLiteral("id"), 7}};
            server.github->addPullRequest(
                QStringLiteral("ada/tool"),
                GitHubDialect::pullRequestJSON(5, 1, QStringLiteral("Change"), ada, QStringLiteral("topic"),
                                               pushed,
                                               GitHubDialect::repositoryJSON(100, QStringLiteral("ada"), 7,
                                                                             QStringLiteral("tool"), false)));
        } else {
            server.gitlab->addMergeRequest(
                QStringLiteral("ada/tool"),
                GitLabDialect::mergeRequestJSON(5, 1, QStringLiteral("Change"), server.gitlab->userJSON(),
                                                QStringLiteral("topic"), QStringLiteral("main"), pushed));
        }
        const auto merges = [&] {
            QList<QJsonObject> bodies;
            for (const auto& request : server.server->requests())
                if (request.method == "PUT" && request.target == c.merge)
                    bodies.append(bodyOf(request));
            return bodies;
        };

        const ErrorPtr refused = merge(*server.pullRequest);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->localizedDescription(), QStringLiteral("Can't merge Pull Request #1"));
        EXPECT_TRUE(refused->localizedFailureReason().endsWith(c.refusal))
            << refused->localizedFailureReason().toStdString();
        EXPECT_TRUE(
            pumpMainQueueUntil([&] { return server.pullRequest->branch()->commitHash() == pushed; }, 30000))
            << "what the service holds is loaded again";
        forgetPostedNotifications();
        EXPECT_EQ(server.tool->pullRequestForIdentifier(QStringLiteral("5"))->objectID(), pullRequestID)
            << "a refused merge keeps the record";
        ASSERT_EQ(merges().size(), 1) << "the refused merge is not sent again by itself";
        EXPECT_EQ(merges().last().value(QStringLiteral("sha")).toString(), loaded);

        ASSERT_FALSE(merge(*server.pullRequest));
        ASSERT_EQ(merges().size(), 2);
        EXPECT_EQ(merges().last().value(QStringLiteral("sha")).toString(), pushed);
        EXPECT_FALSE(server.tool->pullRequestForIdentifier(QStringLiteral("5"))) << "merged";
        forgetPostedNotifications();
    }
}

// A verb that could not send anything says so instead of ending as a success, and a token the
// service refuses marks the account invalid.
TEST_F(PullRequestWriteFailures, aVerbThatSentNothingSaysWhyAndARefusedTokenMarksTheAccount)
{
    StoredPullRequest server = stored(Type::GitHub);
    account->setValid(false);
    ASSERT_TRUE(mainContext().save(nullptr));
    ErrorPtr error = merge(*server.pullRequest);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(), QStringLiteral("Can't merge Pull Request #1"));
    EXPECT_EQ(error->localizedFailureReason(),
              QStringLiteral("The account “ada” is not valid. Sign in again in the Services window."));
    EXPECT_EQ(server.writesSeen(), 0);
    EXPECT_EQ(server.tool->allPullRequests().size(), 1);

    account->setValid(true);
    ASSERT_TRUE(mainContext().save(nullptr));
    mainContext().deleteObject(server.pullRequest);
    ASSERT_TRUE(mainContext().save(nullptr));
    error = merge(*server.pullRequest);
    ASSERT_TRUE(error);
    EXPECT_EQ(
        error->localizedFailureReason(),
        QStringLiteral("The pull request is no longer stored. Reload the pull requests and try again."));
    EXPECT_EQ(server.writesSeen(), 0);

    StoredPullRequest refusing = stored(Type::GitLabCEEE);
    const auto tokenOfAnother =
        VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
    auto credentials = tokenOfAnother;
    credentials.accessToken = QStringLiteral("expired-token");
    ASSERT_TRUE(VLServiceAccountCredentialsManager(*account->service())
                    .store()
                    .createOrUpdateAccessToken(credentials, nullptr));
    forgetPostedNotifications();
    error = merge(*refusing.pullRequest);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), int(VLServiceErrorCode::VLServiceAuthenticationError));
    EXPECT_EQ(error->localizedFailureReason(),
              QStringLiteral("Authentication with the server failed. Please verify your token."))
        << "the account gave a token, no username and password";
    EXPECT_FALSE(account->isValid());
    // The account's change is posted from the main queue, after the verb has answered.
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return notifications.named(VLServiceAccountsDidUpdateNotification).size() == 1; }));
    EXPECT_EQ(refusing.tool->allPullRequests().size(), 1);
    EXPECT_FALSE(allActivityText().contains(QStringLiteral("expired-token")));
}

// A verb cancelled while the server holds its answer changes no record.
TEST_F(PullRequestWriteFailures, aCancelledVerbChangesNothing)
{
    StoredPullRequest server = stored(Type::GitHub);
    server.holdWrites(true);
    using Make = std::function<std::shared_ptr<VLServicePullRequestWriteOperation>()>;
    const auto context = VLServiceContextManager::sharedManager().backgroundContext();
    const QList<std::pair<const char*, Make>> verbs{
        {"merge",
         [&] {
             VLServicePullRequestMergeOptions options;
             options.deletesBranchAfterMerge = true;
             return VLServiceMergePullRequestsOperation::operationWithManagedObjectContext(
                 context, *server.pullRequest, *account, options);
         }},
        {"close",
         [&] {
             return VLServiceClosePullRequestsOperation::operationWithManagedObjectContext(
                 context, *server.pullRequest, *account);
         }},
        {"create",
         [&] {
             return VLServiceCreatePullRequestOperation::operationWithManagedObjectContext(
                 context, *server.tool, *account,
                 creationInfo(QStringLiteral("Login"), QStringLiteral("login")));
         }},
        {"comment",
         [&] {
             return VLServiceCreatePullRequestCommentOperation::operationWithManagedObjectContext(
                 context, *server.pullRequest, QStringLiteral("Hello"), *account);
         }},
    };
    for (const auto& [name, make] : verbs) {
        SCOPED_TRACE(name);
        const qsizetype before = server.writesSeen();
        const auto operation = make();
        ASSERT_TRUE(operation);
        auto done = std::make_shared<std::atomic<bool>>(false);
        auto outcome = std::make_shared<ErrorPtr>();
        VLServicePullRequestWriteCommands::enqueue(
            operation, VLServicePullRequestWriteCommands::Announcement::PullRequests,
            [done, outcome](const ErrorPtr& error) {
                *outcome = error;
                *done = true;
            });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return server.writesSeen() > before; }, 30000));
        operation->cancel();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done->load(); }, 30000));
        drainMainQueue();
        EXPECT_TRUE(*outcome) << "a cancel is no success";
        EXPECT_EQ(server.tool->allPullRequests().size(), 1);
        EXPECT_TRUE(server.pullRequest->allComments().isEmpty());
    }
}

// Once the service accepted, the verb succeeds even when the store cannot take the answer (it is
// logged) and the list is loaded again; an answer a reload already stored leaves one record.
TEST_F(PullRequestWriteFailures, anAcceptedCreateAlwaysEndsWithOneRecord)
{
    StoredPullRequest server = stored(Type::GitHub);
    const QJsonObject storedJSON = server.github->pullRequests(QStringLiteral("ada/tool")).first();
    server.refuseNextWrite(201, storedJSON);
    ASSERT_FALSE(create(*server.tool, creationInfo(QStringLiteral("Change"), QStringLiteral("topic"))));
    EXPECT_EQ(server.tool->allPullRequests().size(), 1) << "the stored record, not a second";

    QJsonObject authorless = storedJSON;
    authorless.insert(QStringLiteral("id"), 6);
    authorless.insert(QStringLiteral("number"), 2);
    authorless.remove(QStringLiteral("user"));
    QJsonObject listed = authorless;
    listed.insert(QStringLiteral("user"), storedJSON.value(QStringLiteral("user")));
    server.github->addPullRequest(QStringLiteral("ada/tool"), listed);
    server.refuseNextWrite(201, authorless);
    const qsizetype before = server.server->requests().size();
    ASSERT_FALSE(create(*server.tool, creationInfo(QStringLiteral("Second"), QStringLiteral("second"))));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return server.tool->allPullRequests().size() == 2; }, 30000))
        << "the list is loaded again";
    bool reloaded = false;
    for (const auto& request : server.server->requests().mid(before))
        reloaded =
            reloaded || (request.method == "GET" && request.target.startsWith("/repos/ada/tool/pulls"));
    EXPECT_TRUE(reloaded);
}

class PullRequestLostWriteAnswers : public PullRequestWriteFailures,
                                    public testing::WithParamInterface<LoopbackHTTPServer::Reply::Loss> {};

// A write the service got but whose answer never came, or came as a success that cannot be read,
// says it may have been done, not that the service could not be reached or that it failed, and
// the list is loaded again so that what the service did shows; the write went out once and the
// account stays online.
TEST_P(PullRequestLostWriteAnswers, sayItMayHaveBeenDoneAndLoadTheListAgain)
{
    StoredPullRequest server = stored(Type::GitHub);
    *server.losesWriteAnswers = GetParam();
    const qsizetype before = server.server->requests().size();
    ErrorPtr error = create(*server.tool, creationInfo(QStringLiteral("Login"), QStringLiteral("login")));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), QString::fromLatin1(VLServiceErrorDomain));
    EXPECT_EQ(error->code(), int(VLServiceErrorCode::VLServiceUnansweredWriteError));
    EXPECT_EQ(error->localizedDescription(),
              QStringLiteral("The Pull Request for branch “login” may have been created"));
    EXPECT_EQ(error->localizedFailureReason(),
              QStringLiteral("The request reached the service, but its answer was lost or could not be "
                             "read. The Pull Requests of repository “ada/tool” are being loaded again: "
                             "check them before you try again."));
    EXPECT_EQ(server.writesSeen(), 1) << "the create went out once";
    EXPECT_TRUE(pumpMainQueueUntil([&] { return server.tool->allPullRequests().size() == 2; }, 30000))
        << "the created pull request shows once the list is loaded again";
    bool reloaded = false;
    for (const auto& request : server.server->requests().mid(before))
        reloaded =
            reloaded || (request.method == "GET" && request.target.startsWith("/repos/ada/tool/pulls"));
    EXPECT_TRUE(reloaded);
    EXPECT_FALSE(account->isOffline());

    forgetPostedNotifications();
    error = merge(*server.pullRequest);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(), QStringLiteral("Pull Request #1 may have been merged"));
    EXPECT_EQ(server.writesSeen(), 2);
    EXPECT_FALSE(account->isOffline());

    error = run([&](Handler handler) {
        VLServicePullRequestCommentManager().createPullRequestComment(
            *server.pullRequest, QStringLiteral("Looks good."), *account, handler);
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(),
              QStringLiteral("The comment on Pull Request #1 may have been created"));
    EXPECT_EQ(server.writesSeen(), 3) << "the comment went out once";
    EXPECT_EQ(server.github->comments(QStringLiteral("ada/tool"), 1).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, PullRequestLostWriteAnswers,
                         testing::Values(LoopbackHTTPServer::Reply::Loss::Dropped,
                                         LoopbackHTTPServer::Reply::Loss::CutShort,
                                         LoopbackHTTPServer::Reply::Loss::NotJSON));

// A comment someone deleted on the service since it was loaded: its edit or delete is refused as
// not found, once, and the conversation is loaded again, so that its row goes.
TEST_F(PullRequestWriteFailures, aCommentDeletedOnTheServiceMeanwhileLeavesTheConversation)
{
    const std::function<ErrorPtr(const VLServicePullRequest&, const VLServicePullRequestComment&)> verbs[] = {
        [&](const auto& pullRequest, const auto& comment) {
            return run([&](Handler handler) {
                VLServicePullRequestCommentManager().editPullRequestComment(
                    pullRequest, comment, QStringLiteral("Edited."), *account, handler);
            });
        },
        [&](const auto& pullRequest, const auto& comment) {
            return run([&](Handler handler) {
                VLServicePullRequestCommentManager().deletePullRequestComment(pullRequest, comment, *account,
                                                                              handler);
            });
        },
    };
    for (const auto& verb : verbs) {
        StoredPullRequest server = stored(Type::GitHub);
        const QJsonObject ada{{QStringLiteral("login"), QStringLiteral("ada")}, {QStringLiteral("id"), 7}};
        server.github->setComments(QStringLiteral("ada/tool"), 1,
                                   {GitHubDialect::commentJSON(31, QStringLiteral("Soon gone."), ada)});
        ASSERT_FALSE(run([&](Handler handler) {
            VLServicePullRequestCommentManager().reloadCommentsWithServicePullRequest(*server.pullRequest,
                                                                                      *account, handler);
        }));
        const auto comment = server.pullRequest->pullRequestCommentForID(QStringLiteral("31"));
        ASSERT_TRUE(comment);
        server.github->setComments(QStringLiteral("ada/tool"), 1, {});
        const ErrorPtr error = verb(*server.pullRequest, *comment);
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->localizedFailureReason().contains(QStringLiteral("couldn't be found")))
            << error->localizedFailureReason().toStdString();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return server.pullRequest->allComments().isEmpty(); }, 30000))
            << "the deleted comment is still listed";
        EXPECT_EQ(server.writesSeen(), 1) << "nothing is sent again";
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
    }
}

// Bitbucket and Bitbucket Server give a pull request no number (-1): a write's error names it by
// the ID their pages number it by, whether the answer was lost or nothing could be sent.
TEST_F(PullRequestWriteFailures, aBitbucketServicesWriteErrorNamesThePullRequestByItsID)
{
    for (const Type type : {Type::Bitbucket, Type::Stash}) {
        SCOPED_TRACE(int(type));
        BitbucketDialect bitbucket(Token, QStringLiteral("ada"));
        bitbucket.setUser(QStringLiteral("{u-7}"), QStringLiteral("Ada"));
        bitbucket.addRepository(QStringLiteral("{r-1}"), QStringLiteral("tool"));
        bitbucket.addPullRequest(QStringLiteral("ada/tool"), 30, QStringLiteral("Change"),
                                 QStringLiteral("OPEN"), QStringLiteral("topic"), QStringLiteral("ada/tool"));
        StashDialect stash(Token, QStringLiteral("ada"));
        stash.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
        stash.addRepository(21, QStringLiteral("tool"));
        stash.addPullRequest(QStringLiteral("tool"), 30, QStringLiteral("Change"), QStringLiteral("OPEN"));
        LoopbackHTTPServer server([&](const auto& request) {
            auto reply = type == Type::Stash ? stash.answer(request) : bitbucket.answer(request);
            reply.closesWithoutAnswer = request.method != "GET";
            return reply;
        });
        const auto tool = repository(type, server.url());
        if (type == Type::Bitbucket) {
            account->setAccountID(QStringLiteral("{u-7}"));
            tool->setRepositoryID(QStringLiteral("{r-1}"));
        }
        ASSERT_TRUE(mainContext().save(nullptr));
        ASSERT_FALSE(reload(*tool));
        const auto pullRequest = tool->pullRequestForIdentifier(QStringLiteral("30"));
        ASSERT_TRUE(pullRequest);
        ASSERT_EQ(pullRequest->number(), -1);

        ErrorPtr error = run([&](Handler handler) {
            VLServicePullRequestCommentManager().createPullRequestComment(
                *pullRequest, QStringLiteral("Why?"), *account, handler);
        });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->localizedDescription(),
                  QStringLiteral("The comment on Pull Request #30 may have been created"));
        EXPECT_TRUE(error->localizedFailureReason().contains(QStringLiteral("comments of Pull Request #30")))
            << error->localizedFailureReason().toStdString();

        mainContext().deleteObject(tool);
        ASSERT_TRUE(mainContext().save(nullptr));
        error = merge(*pullRequest);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->localizedDescription(), QStringLiteral("Can't merge Pull Request #30"));
        drainMainQueue();
        forgetPostedNotifications();
    }
}

// Bitbucket Server refuses a change made against an old version (409): the pull request is loaded
// again, so the user reads what the server holds and a second try goes through; the refused edit
// was sent once.
TEST_F(PullRequestWriteFailures, aChangeRefusedAsOutOfDateLoadsThePullRequestAgain)
{
    StashDialect stash(Token, QStringLiteral("ada"));
    stash.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    stash.addRepository(21, QStringLiteral("tool"));
    stash.addPullRequest(QStringLiteral("tool"), 30, QStringLiteral("Change"), QStringLiteral("OPEN"));
    LoopbackHTTPServer server([&](const auto& request) { return stash.answer(request); });
    const auto tool = repository(Type::Stash, server.url());
    ASSERT_FALSE(reload(*tool));
    const auto pullRequest = tool->pullRequestForIdentifier(QStringLiteral("30"));
    ASSERT_TRUE(pullRequest);
    const qint64 stored = pullRequest->version();

    // Someone else changes the description on the server.
    LoopbackHTTPServer::Request other;
    other.method = "PUT";
    other.target = "/rest/api/1.0/projects/~ada/repos/tool/pull-requests/30";
    other.headers = "Authorization: Bearer " + Token;
    other.body = QJsonDocument(QJsonObject{{QStringLiteral("version"), stored},
                                           {QStringLiteral("description"), QStringLiteral("Theirs")}})
                     .toJson();
    ASSERT_EQ(stash.answer(other).status, 200);

    VLServicePullRequestUpdateInfo edit;
    edit.body = QStringLiteral("Mine");
    edit.version = pullRequest->version();
    const ErrorPtr error = run([&](Handler handler) {
        VLServicePullRequestManager().editPullRequest(*pullRequest, *account, edit, handler);
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(), QStringLiteral("Can't edit Pull Request #30"));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return pullRequest->body() == QStringLiteral("Theirs"); }, 30000))
        << "what the server holds shows: " << pullRequest->body().toStdString();
    EXPECT_EQ(pullRequest->version(), stored + 1);
    qsizetype edits = 0;
    for (const auto& request : server.requests())
        edits += request.method == "PUT";
    EXPECT_EQ(edits, 1) << "the refused edit is not sent again by itself";

    edit.version = pullRequest->version();
    ASSERT_FALSE(run([&](Handler handler) {
        VLServicePullRequestManager().editPullRequest(*pullRequest, *account, edit, handler);
    }));
    EXPECT_EQ(
        stash.pullRequests(QStringLiteral("tool")).first().value(QStringLiteral("description")).toString(),
        QStringLiteral("Mine"));
    VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
}
