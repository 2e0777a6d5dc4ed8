// The pull-request list of a repository: 1,000 merge requests in 10 pages from the loopback
// server, against the same requests made by a plain libcurl loop; what an unchanged re-sync
// writes and posts; a re-sync with 100 changed; 10,000 comments (100 on each of 100 pull
// requests) against their requests in the plain loop, and a 500-comment conversation's store
// step (its load less its request); the main thread's share of a 5,000-record clean-up. Prints
// figures; asserts nothing.
#include "BenchGitLabAccount.h"
#include "BenchStore.h"
#include "BenchTiming.h"
#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestCommentManager.h"
#include "VLServicePullRequestManager.h"
#include "VLServicePullRequestsCleanupController.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <cstdio>
#include <curl/curl.h>

namespace {

size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// The sync's own requests, one after the other, over one libcurl handle: the floor of the cost.
BenchTimes plainLoop(const QList<LoopbackHTTPServer::Request>& requests, const QUrl& server)
{
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    const BenchTimes elapsed = benchTimes([&] {
        for (const auto& request : requests) {
            const QByteArray url = server.toString().toUtf8() + request.target;
            curl_easy_setopt(easy, CURLOPT_URL, url.constData());
            curl_easy_perform(easy);
        }
    });
    curl_easy_cleanup(easy);
    return elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    BenchStore store;
    if (!store.open())
        return 1;
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();

    // No token: the account's key-file method reads nothing from a keychain, and the dialect
    // then asks for none.
    GitLabDialect dialect({});
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    const auto mergeRequest = [&](int i, const QString& title) {
        return GitLabDialect::mergeRequestJSON(10000 + i, i, title, dialect.userJSON(),
                                               QStringLiteral("topic-%1").arg(i), QStringLiteral("main"),
                                               QStringLiteral("%1").arg(i, 40, 10, QLatin1Char('a')));
    };
    for (int i = 1; i <= 1000; ++i)
        dialect.addMergeRequest(QStringLiteral("ada/tool"),
                                mergeRequest(i, QStringLiteral("Change %1").arg(i)));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    ErrorPtr error;
    const auto account =
        makeBenchGitLabAccount(server.url(), VLServiceAccountAuthenticationMethod::SSHPrivateKey, context);
    const auto tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), account);
    context.save(&error);

    const auto sync = [&] {
        std::atomic<bool> done{false};
        VLServicePullRequestManager().reloadWithServiceRepository(*tool, *account,
                                                                  [&](const ErrorPtr&) { done = true; });
        pumpMainQueueUntil([&] { return done.load(); }, 300000);
        drainMainQueue();
    };
    const BenchTimes first = benchTimes(sync);
    const QList<LoopbackHTTPServer::Request> requests = server.requests();
    const BenchTimes loop = plainLoop(requests, server.url());
    std::printf("sync of %lld pull requests in %lld requests: %.1f ms; the same requests in a plain libcurl "
                "loop: %.1f ms (%.2f x); processor time %.1f against %.1f ms (%.2f x)\n",
                qint64(tool->allPullRequests().size()), qint64(requests.size()), first.wall, loop.wall,
                first.wall / loop.wall, first.processor, loop.processor, first.processor / loop.processor);

    int saves = 0;
    const ObserverToken saved = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), nullptr,
        [&](const Notification& notification) {
            // The sync saves in a context of its own; the main context's saves are the bench's.
            saves += notification.sender != &context;
        });
    int posts = 0;
    const ObserverToken posted = NotificationCenter::defaultCenter().addObserver(
        QString(), nullptr, [&](const Notification& notification) {
            posts += notification.name == QLatin1String("VLServicePullRequestsDidUpdateNotification");
        });
    const double again = milliseconds(sync);
    std::printf("unchanged re-sync: %.1f ms, %d saves, %d notifications\n", again, saves, posts);

    for (int i = 1; i <= 100; ++i)
        dialect.addMergeRequest(QStringLiteral("ada/tool"),
                                mergeRequest(i, QStringLiteral("Renamed %1").arg(i)));
    saves = 0;
    posts = 0;
    const double changed = milliseconds(sync);
    std::printf("re-sync with 100 changed: %.1f ms, %d saves, %d notifications\n", changed, saves, posts);

    const auto notes = [&](int count) {
        QList<QJsonObject> list;
        for (int i = 0; i < count; ++i)
            list.append(GitLabDialect::noteJSON(
                100000 + i, QStringLiteral("Comment %1\nwith a second line").arg(i), dialect.userJSON()));
        return list;
    };
    for (int i = 1; i <= 200; ++i)
        dialect.setNotes(QStringLiteral("ada/tool"), i, notes(100));
    const auto reloadComments = [&](const VLServicePullRequest& pullRequest) {
        std::atomic<bool> done{false};
        VLServicePullRequestCommentManager().reloadCommentsWithServicePullRequest(
            pullRequest, *account, [&](const ErrorPtr&) { done = true; });
        pumpMainQueueUntil([&] { return done.load(); }, 300000);
    };
    // 100 conversations of 100 comments each, one after the other as the detail view loads them,
    // or all asked for at once, as many in flight as the services queue runs; against their
    // requests made one after the other by the plain loop.
    const auto loadConversations = [&](int first, bool atOnce) {
        // Found before the clock starts: the figure is the conversations' load, not the bench's
        // lookups.
        QList<std::shared_ptr<VLServicePullRequest>> conversations;
        for (int i = first; i < first + 100; ++i)
            if (const auto pullRequest = tool->pullRequestForIdentifier(QString::number(10000 + i)))
                conversations.append(pullRequest);
        const qsizetype before = server.requests().size();
        const BenchTimes comments = benchTimes([&] {
            if (atOnce) {
                std::atomic<qsizetype> loaded{0};
                for (const auto& pullRequest : std::as_const(conversations))
                    VLServicePullRequestCommentManager().reloadCommentsWithServicePullRequest(
                        *pullRequest, *account, [&](const ErrorPtr&) { ++loaded; });
                pumpMainQueueUntil([&] { return loaded.load() == conversations.size(); }, 300000);
            } else {
                for (const auto& pullRequest : std::as_const(conversations))
                    reloadComments(*pullRequest);
            }
            drainMainQueue();
        });
        const QList<LoopbackHTTPServer::Request> commentRequests = server.requests().mid(before);
        const BenchTimes commentLoop = plainLoop(commentRequests, server.url());
        std::printf("10,000 comments of 100 pull requests %s in %lld requests: %.1f ms; the plain libcurl "
                    "loop: %.1f ms (%.2f x); processor time %.1f against %.1f ms (%.2f x)\n",
                    atOnce ? "all at once" : "one after the other", qint64(commentRequests.size()),
                    comments.wall, commentLoop.wall, comments.wall / commentLoop.wall, comments.processor,
                    commentLoop.processor, comments.processor / commentLoop.processor);
    };
    loadConversations(1, false);
    loadConversations(101, true);
    dialect.setNotes(QStringLiteral("ada/tool"), 500, notes(500));
    if (const auto conversation = tool->pullRequestForIdentifier(QStringLiteral("10500"))) {
        const qsizetype start = server.requests().size();
        const double load = milliseconds([&] {
            reloadComments(*conversation);
            drainMainQueue();
        });
        const double request = plainLoop(server.requests().mid(start), server.url()).wall;
        std::printf("500-comment conversation: %.1f ms loaded, %.1f ms its requests alone, store step about "
                    "%.1f ms\n",
                    load, request, load - request);
    }

    // What a user waits for: a repository's first list and a 100-comment conversation, from servers
    // that answer as over a network, each round a service and account of its own.
    DelayedServerFigures delayedLists;
    DelayedServerFigures delayedConversations;
    for (int round = 0; round < HostingDelayedRounds; ++round) {
        LoopbackHTTPServer roundServer([&](const auto& request) { return dialect.answer(request); });
        roundServer.setAnswerDelay(HostingAnswerDelayMilliseconds);
        const auto roundAccount = makeBenchGitLabAccount(
            roundServer.url(), VLServiceAccountAuthenticationMethod::SSHPrivateKey, context);
        const auto roundTool =
            VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), roundAccount);
        context.save(&error);
        drainMainQueue();
        qint64 listed = 0;
        const double list = milliseconds([&] {
            std::atomic<bool> done{false};
            VLServicePullRequestManager().reloadWithServiceRepository(*roundTool, *roundAccount,
                                                                      [&](const ErrorPtr&) {
                                                                          listed = steadyNanoseconds();
                                                                          done = true;
                                                                      });
            pumpMainQueueUntil([&] { return done.load(); }, 300000);
        });
        const qint64 listAnswered = roundServer.lastAnswerTime();
        const QList<LoopbackHTTPServer::Request> listRequests = roundServer.requests();
        delayedLists.addRound(list, plainLoop(listRequests, roundServer.url()).wall,
                              double(listed - listAnswered) / 1e6);
        drainMainQueue();
        const auto pullRequest = roundTool->pullRequestForIdentifier(QStringLiteral("10001"));
        if (!pullRequest)
            return 1;
        const qsizetype before = roundServer.requests().size();
        qint64 loaded = 0;
        const double conversation = milliseconds([&] {
            std::atomic<bool> done{false};
            VLServicePullRequestCommentManager().reloadCommentsWithServicePullRequest(
                *pullRequest, *roundAccount, [&](const ErrorPtr&) {
                    loaded = steadyNanoseconds();
                    done = true;
                });
            pumpMainQueueUntil([&] { return done.load(); }, 300000);
        });
        const qint64 conversationAnswered = roundServer.lastAnswerTime();
        delayedConversations.addRound(conversation,
                                      plainLoop(roundServer.requests().mid(before), roundServer.url()).wall,
                                      double(loaded - conversationAnswered) / 1e6);
        drainMainQueue();
    }
    delayedLists.print("first list of 1,000 pull requests", 25);
    delayedConversations.print("100-comment conversation", 10);

    for (int i = 0; i < 4000; ++i)
        VLServicePullRequest::servicePullRequestWithIdentifier(
            QStringLiteral("old-%1").arg(i), account, i, QDateTime::currentDateTimeUtc(), tool, context);
    context.save(&error);
    auto& cleanUp = VLServicePullRequestsCleanupController::sharedController();
    cleanUp.setClock([] { return QDateTime::currentDateTimeUtc().addDays(8); });
    posts = 0;
    const double mainThread = milliseconds([&] { cleanUp.cleanUpServicePullRequests(); });
    const double whole = mainThread + milliseconds([&] {
                             pumpMainQueueUntil([&] { return posts > 0; }, 300000);
                             drainMainQueue();
                         });
    std::printf("clean-up of 5,000 pull requests: %.1f ms on the main thread, %.1f ms until announced\n",
                mainThread, whole);
    return 0;
}
