/*
 * Checks the reason a caller sees when a merge is refused. A loopback server answers with status
 * 409 and the current row's body, the real client parses it, and the test thread waits for the
 * completion before comparing the error's text.
 */
#include "LoopbackHTTPServer.h"
#include "StashAPIPullRequestWrites.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

// A merge the server refuses says why in its own words: a vetoed merge's message says only that it
// was vetoed, its vetoes say which check failed; a conflict says so in the message alone.
TEST(StashAPIPullRequestWrites, aRefusedMergeSaysTheServersReasonsAndItsVetoes)
{
    struct Row {
        QByteArray body;
        const char* reason;
    };
    // The expected text is the message, then a line for each veto: its detailed message where
    // given, otherwise its summary. The first veto has both and shows the detailed one; the second
    // shows "Open tasks". An empty veto list adds no line.
    const QList<Row> rows = {
        {R"({"errors": [{"context": null, "message": "Merging the pull request has been vetoed.",)"
         R"( "exceptionName": "com.atlassian.bitbucket.pull.PullRequestMergeVetoedException",)"
         R"( "conflicted": false, "vetoes": [{"summaryMessage": "Not enough approvals",)"
         R"( "detailedMessage": "You need 2 more approvals before this pull request can be merged."},)"
         R"( {"summaryMessage": "Open tasks"}]}]})",
         "Merging the pull request has been vetoed.\n"
         "You need 2 more approvals before this pull request can be merged.\nOpen tasks"},
        {R"({"errors": [{"context": null, "message": "The pull request has conflicts and cannot be merged.",)"
         R"( "exceptionName": "com.atlassian.bitbucket.pull.PullRequestMergeVetoedException",)"
         R"( "conflicted": true, "vetoes": []}]})",
         "The pull request has conflicts and cannot be merged."},
    };
    // The server's handler reads this by reference, so it is declared before the server and
    // outlives it.
    QByteArray body;
    LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request&) {
        return LoopbackHTTPServer::Reply{409, body};
    });
    StashAPICredentials credentials;
    credentials.serverURL = server.url();
    credentials.username = QStringLiteral("ada");
    credentials.password = QStringLiteral("secret");
    const StashAPIPullRequestWrites writes{StashAPIClient(credentials)};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        body = row.body;
        std::mutex mutex;
        std::condition_variable answered;
        // The outer optional tells "not answered yet" from "answered without an error", which is a
        // null pointer inside.
        std::optional<ErrorPtr> error;
        writes.mergePullRequest(QStringLiteral("PROJ"), QStringLiteral("tool"), 7, 3,
                                [&](const HostingAPIResponse<bool>* response) {
                                    // Notifying under the lock keeps the waiting thread from going
                                    // on, and destroying the condition variable, before notify_all
                                    // has returned.
                                    const std::lock_guard lock(mutex);
                                    error = response ? response->error : nullptr;
                                    answered.notify_all();
                                });
        std::unique_lock lock(mutex);
        // The predicate also covers an answer that arrives before the wait begins.
        ASSERT_TRUE(answered.wait_for(lock, std::chrono::seconds(30), [&] { return error.has_value(); }));
        ASSERT_TRUE(*error);
        EXPECT_EQ((*error)->localizedFailureReason().toStdString(), row.reason);
    }
}
