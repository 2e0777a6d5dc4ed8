// Each write verb on a pull request with 500 comments, from the loopback server: the whole command
// (start to its notification) against its HTTP request alone, replayed by a plain libcurl call; the
// rest is the command's own cost. Prints figures; asserts nothing.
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
#include "VLServicePullRequestComment.h"
#include "VLServicePullRequestCommentManager.h"
#include "VLServicePullRequestManager.h"
#include "VLServicePullRequestMergeOptions.h"
#include "VLServicePullRequestUpdateInfo.h"
#include "VLServiceRepository.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <cstdio>
#include <curl/curl.h>

namespace {

using Handler = std::function<void(const ErrorPtr&)>;

size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// The request as it was sent, its method and body included, over a fresh libcurl handle.
double replay(const LoopbackHTTPServer::Request& request, const QUrl& server)
{
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    const QByteArray url = server.toString().toUtf8() + request.target;
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.constData());
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (!request.body.isEmpty()) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
    }
    const double elapsed = milliseconds([&] { curl_easy_perform(easy); });
    curl_slist_free_all(headers);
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
    for (int i = 1; i <= 3; ++i)
        dialect.addMergeRequest(
            QStringLiteral("ada/tool"),
            GitLabDialect::mergeRequestJSON(900 + i, i, QStringLiteral("Change %1").arg(i),
                                            dialect.userJSON(), QStringLiteral("topic-%1").arg(i),
                                            QStringLiteral("main"), QStringLiteral("a").repeated(40)));
    QList<QJsonObject> notes;
    for (int i = 0; i < 500; ++i)
        notes.append(
            GitLabDialect::noteJSON(5000 + i, QStringLiteral("Comment %1").arg(i), dialect.userJSON()));
    dialect.setNotes(QStringLiteral("ada/tool"), 1, notes);
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    ErrorPtr error;
    const auto account =
        makeBenchGitLabAccount(server.url(), VLServiceAccountAuthenticationMethod::SSHPrivateKey, context);
    const auto tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), account);
    tool->setRepositoryID(QStringLiteral("100"));
    context.save(&error);

    int posts = 0;
    const ObserverToken posted = NotificationCenter::defaultCenter().addObserver(
        QString(), nullptr, [&](const Notification& notification) {
            posts += notification.name == QLatin1String("VLServicePullRequestsDidUpdateNotification") ||
                     notification.name == QLatin1String("VLServicePullRequestCommentsDidUpdateNotification");
        });
    int saves = 0;
    const ObserverToken saved = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), nullptr,
        [&](const Notification& notification) {
            saves += notification.sender == ManagedObjectContext::backgroundContext().get();
        });
    // Start to notification: the handler, then the notifications the main queue delivers after it.
    const auto run = [&](const char* name, const std::function<void(Handler)>& command) {
        posts = 0;
        saves = 0;
        const qsizetype before = server.requests().size();
        std::atomic<bool> done{false};
        const double whole = milliseconds([&] {
            command([&](const ErrorPtr&) { done = true; });
            pumpMainQueueUntil([&] { return done.load(); }, 30000);
            drainMainQueue();
        });
        const QList<LoopbackHTTPServer::Request> sent = server.requests().mid(before);
        const double http = sent.isEmpty() ? 0 : replay(sent.last(), server.url());
        std::printf(
            "%-16s whole %.1f ms, its request alone %.1f ms, the rest %.1f ms; %d saves, %d notifications\n",
            name, whole, http, whole - http, saves, posts);
    };
    VLServicePullRequestManager pullRequests;
    VLServicePullRequestCommentManager comments;
    std::atomic<bool> loaded{false};
    pullRequests.reloadWithServiceRepository(*tool, *account, [&](const ErrorPtr&) { loaded = true; });
    pumpMainQueueUntil([&] { return loaded.load(); }, 30000);
    drainMainQueue();
    const auto first = tool->pullRequestForIdentifier(QStringLiteral("901"));
    if (!first)
        return 1;
    loaded = false;
    comments.reloadCommentsWithServicePullRequest(*first, *account, [&](const ErrorPtr&) { loaded = true; });
    pumpMainQueueUntil([&] { return loaded.load(); }, 30000);
    drainMainQueue();
    std::printf("pull request with %lld comments\n", qint64(first->allComments().size()));

    run("create comment", [&](Handler done) {
        comments.createPullRequestComment(*first, QStringLiteral("New"), *account, done);
    });
    const auto comment = first->pullRequestCommentForID(QStringLiteral("5250"));
    run("edit comment", [&](Handler done) {
        comments.editPullRequestComment(*first, *comment, QStringLiteral("Edited"), *account, done);
    });
    run("delete comment",
        [&](Handler done) { comments.deletePullRequestComment(*first, *comment, *account, done); });
    VLServicePullRequestUpdateInfo edit;
    edit.title = QStringLiteral("Renamed");
    run("edit", [&](Handler done) { pullRequests.editPullRequest(*first, *account, edit, done); });
    run("close", [&](Handler done) {
        pullRequests.closePullRequest(*tool->pullRequestForIdentifier(QStringLiteral("902")), *account, done);
    });
    run("merge", [&](Handler done) {
        pullRequests.mergePullRequest(*first, *account, VLServicePullRequestMergeOptions(), done);
    });
    return 0;
}
