/*
 * Runs the GitHub repository search against a local HTTP server, so that both the request sent and
 * the outcome can be checked. search() prepares an operation aimed at that server, and run()
 * queues it and blocks until it is finished; only then are its results or error read. The cancel
 * case queues its operation itself, because it has to act while the request is still open.
 */
#include "GitHubAPIClient.h"
#include "LoopbackHTTPServer.h"
#include "OperationQueue.h"
#include "VLSearchGitHubRepositoriesOperation.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// The search's answer as the service's documentation gives it
// (https://docs.github.com/en/rest/search/search#search-repositories), cut to what is read.
constexpr char Answer[] = R"({"total_count":2,"incomplete_results":false,"items":[
    {"id":1,"name":"app","full_name":"team/app","owner":{"id":5,"login":"team","type":"Organization"}},
    {"id":2,"name":"app-docs","full_name":"team/app-docs","owner":{"id":5,"login":"team","type":"Organization"}}]})";

std::shared_ptr<VLSearchGitHubRepositoriesOperation> search(const LoopbackHTTPServer& server,
                                                            const QString& text, quint64 limit = 0)
{
    auto operation = VLSearchGitHubRepositoriesOperation::operationWithSearchString(text);
    operation->setAPIBaseURL(server.url());
    // A limit of 0 leaves per_page out of the request.
    operation->setLimit(limit);
    return operation;
}

void run(const std::shared_ptr<VLSearchGitHubRepositoriesOperation>& operation)
{
    const auto queue = OperationQueue::serialQueue(QStringLiteral("GitHubRepositoryFinder.BackgroundQueue"));
    queue->addOperation(operation);
    // The queue is local to this function, so the operation must be finished before it returns.
    operation->waitUntilFinished();
}

} // namespace

// The search sends the string and the limit as asked; a string naming an address or a path, or none,
// is never sent and the operation ends at once without results.
TEST(VLSearchGitHubRepositoriesOperation, sendsTheStringAndLimitButNeverAnAddressOrAPath)
{
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request&) {
        return LoopbackHTTPServer::Reply{200, Answer};
    });
    // The outer spaces are trimmed and the inner one is encoded, so " app docs " goes out as
    // q=app%20docs.
    const auto limited = search(server, QStringLiteral(" app docs "), 25);
    run(limited);
    ASSERT_FALSE(limited->error());
    ASSERT_TRUE(limited->results());
    ASSERT_EQ(limited->results()->size(), 2);
    EXPECT_EQ(limited->results()->at(1).fullName, QStringLiteral("team/app-docs"));
    EXPECT_TRUE(limited->isLoaded());
    const auto unlimited = search(server, QStringLiteral("app"));
    run(unlimited);
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests().at(0).target, "/search/repositories?q=app%20docs&per_page=25");
    EXPECT_EQ(server.requests().at(1).target, "/search/repositories?q=app");

    for (const char* text : {"", "   ", "https://git.example.com/team/app", "git@git.example.com:team/app",
                             "me@example.com", "team/app", "/home/me/code", "~", "C:\\code"}) {
        const auto refused = search(server, QString::fromUtf8(text));
        run(refused);
        // A refused string is not reported as an error; missing results are the only sign of it.
        EXPECT_FALSE(refused->error()) << text;
        EXPECT_FALSE(refused->results()) << text;
    }
    EXPECT_EQ(server.requests().size(), 2) << "nothing more was sent";
}

// An error answer ends the operation with it and no results; a silent server ends in the timeout;
// a cancel while the request runs ends it without results or error.
TEST(VLSearchGitHubRepositoriesOperation, endsWithTheErrorTheTimeoutOrQuietlyWhenCancelled)
{
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request& request) {
        // The search text selects the reply: "limited" gets the error answer, while the other two
        // searches are left waiting.
        if (request.target.contains("q=limited"))
            return LoopbackHTTPServer::Reply{403, R"({"message":"API rate limit exceeded"})"};
        return LoopbackHTTPServer::Reply{200, {}, true};
    });
    const auto limited = search(server, QStringLiteral("limited"));
    run(limited);
    ASSERT_TRUE(limited->error());
    EXPECT_EQ(limited->error()->domain(), QLatin1String(GitHubAPIErrorDomain));
    EXPECT_EQ(limited->error()->code(), 403);
    EXPECT_FALSE(limited->results());

    const auto slow = search(server, QStringLiteral("slow"));
    slow->setTimeout(std::chrono::milliseconds(300));
    run(slow);
    ASSERT_TRUE(slow->error());
    // Running out of time is reported as a transport error, not under a code of its own.
    EXPECT_EQ(slow->error()->code(), int(HostingAPIErrorCode::Transport));

    const auto cancelled = search(server, QStringLiteral("cancelled"));
    // Five minutes is far longer than the test takes, so the timeout cannot be what ends this
    // operation.
    cancelled->setTimeout(std::chrono::minutes(5));
    const auto queue = OperationQueue::serialQueue(QStringLiteral("GitHubRepositoryFinder.BackgroundQueue"));
    queue->addOperation(cancelled);
    // The two searches before made one request each, so the third is this one. Waiting for it
    // makes sure that the cancel meets a running request and not a queued operation.
    while (server.requests().size() < 3)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    cancelled->cancel();
    cancelled->waitUntilFinished();
    EXPECT_TRUE(cancelled->isCancelled());
    EXPECT_FALSE(cancelled->error());
    EXPECT_FALSE(cancelled->results());
    // Loaded means that the operation has ended, not that it succeeded; it holds after a cancel as
    // well.
    EXPECT_TRUE(cancelled->isLoaded());
}
