#include "KDRESTAPIClient.h"
#include "KDRESTAPIRequest.h"
#include "LoopbackHTTPServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <thread>

namespace {

bool hasCode(const KDRESTAPIResponse& response, KDRESTAPIErrorCode code)
{
    return response.error && response.error->is(QString::fromLatin1(KDRESTAPIErrorDomain), int(code));
}

} // namespace

// A GET goes below the base URL with its query encoded whole, and its answer comes back as JSON or
// as the error that ended it.
TEST(KDRESTAPIClient, getsJSONAndTellsHTTPErrorsBadAnswersAndBadAddressesApart)
{
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request& request) -> LoopbackHTTPServer::Reply {
        if (request.target.startsWith("/api/items"))
            return {200, R"({"items":[{"name":"one"}]})"};
        if (request.target.startsWith("/api/broken"))
            return {200, "<html>"};
        return {404, R"({"message":"Not Found"})"};
    });
    QUrl base = server.url();
    base.setPath(QStringLiteral("/api/"));
    const KDRESTAPIClient client(base);
    KDRESTAPIRequest request;

    const auto items =
        client.GET({QStringLiteral("items")}, {{QStringLiteral("q"), QStringLiteral("a&b=c d+é#")}}, request);
    ASSERT_FALSE(items.hasError()) << items.error->debugDescription().toStdString();
    EXPECT_EQ(items.statusCode, 200);
    EXPECT_EQ(items.JSON.object().value(QStringLiteral("items")).toArray().at(0).toObject().value(QStringLiteral("name")),
              QStringLiteral("one"));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().method, "GET");
    EXPECT_EQ(server.requests().first().target, "/api/items?q=a%26b%3Dc%20d%2B%C3%A9%23");
    EXPECT_TRUE(server.requests().first().headers.contains("Accept: application/json"));

    const auto missing = client.GET({QStringLiteral("missing")}, {}, request);
    EXPECT_TRUE(hasCode(missing, KDRESTAPIErrorCode::HTTPError));
    EXPECT_EQ(missing.statusCode, 404);
    EXPECT_EQ(missing.error->userInfo().value(QString::fromLatin1(KDRESTAPIStatusCodeKey)), 404);
    EXPECT_TRUE(
        hasCode(client.GET({QStringLiteral("broken")}, {}, request), KDRESTAPIErrorCode::InvalidResponse));

    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/", "http:///nohost", ""})
        EXPECT_TRUE(hasCode(
            KDRESTAPIClient(QUrl(QString::fromLatin1(address))).GET({QStringLiteral("x")}, {}, request),
            KDRESTAPIErrorCode::InvalidRequest))
            << address;
    EXPECT_EQ(server.requests().size(), 3);
}

// A server that never answers ends in the timeout; a cancel from another thread ends the wait at
// once; an address nobody listens on is a transport failure.
TEST(KDRESTAPIClient, aSilentServerTimesOutOrIsCancelledAndAClosedPortFails)
{
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request&) {
        return LoopbackHTTPServer::Reply{200, {}, true};
    });
    KDRESTAPIClient client(server.url());
    client.setTimeout(std::chrono::milliseconds(300));
    KDRESTAPIRequest request;
    EXPECT_TRUE(hasCode(client.GET({QStringLiteral("slow")}, {}, request), KDRESTAPIErrorCode::TimedOut));

    client.setTimeout(std::chrono::minutes(5));
    KDRESTAPIRequest cancelled;
    std::thread canceller([&] {
        while (server.requests().size() < 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        cancelled.cancel();
    });
    const auto response = client.GET({QStringLiteral("slow")}, {}, cancelled);
    canceller.join();
    EXPECT_TRUE(response.wasCancelled()) << "the cancel, not the timeout, ends the request";
    EXPECT_TRUE(client.GET({QStringLiteral("again")}, {}, cancelled).wasCancelled())
        << "a cancelled request stays so";
    EXPECT_EQ(server.requests().size(), 2);

    QUrl closed = server.url();
    closed.setPort(1);
    EXPECT_TRUE(hasCode(KDRESTAPIClient(closed).GET({QStringLiteral("x")}, {}, request),
                        KDRESTAPIErrorCode::TransportFailed));
}

// Every piece of a path is a name: it stays one segment whatever it holds, and one that would
// step elsewhere ("..", ".", an empty one that makes "//") is refused before anything is sent.
TEST(KDRESTAPIClient, encodesEachPathPieceWholeAndRefusesThoseThatLeaveThePath)
{
    const KDRESTAPIClient client(QUrl(QStringLiteral("https://api.example.com/api/v3/")));
    struct Case {
        QStringList path;
        const char* url; // empty: refused
    };
    const QList<Case> cases{
        {{}, "https://api.example.com/api/v3"},
        {{"search", "repositories"}, "https://api.example.com/api/v3/search/repositories"},
        {{"repos", "a b", "c#d?e"}, "https://api.example.com/api/v3/repos/a%20b/c%23d%3Fe"},
        {{"projects", "group/project"}, "https://api.example.com/api/v3/projects/group%2Fproject"},
        {{"users", "\u00e9%41+"}, "https://api.example.com/api/v3/users/%C3%A9%2541%2B"},
        {{"repos", "..."}, "https://api.example.com/api/v3/repos/..."},
        {{"..", "admin"}, ""},
        {{"repos", "."}, ""},
        {{"repos", "owner", ".."}, ""},
        {{"", "evil.example.com", "x"}, ""},
        {{"repos", ""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.join(QLatin1Char('|')).toStdString());
        ErrorPtr error;
        const QUrl url = client.URLForPath(c.path, {}, &error);
        EXPECT_EQ(url.toEncoded(), QByteArray(c.url));
        EXPECT_EQ(error != nullptr, QByteArray(c.url).isEmpty());
        if (error) {
            EXPECT_TRUE(error->is(QString::fromLatin1(KDRESTAPIErrorDomain),
                                  int(KDRESTAPIErrorCode::InvalidRequest)));
            EXPECT_FALSE(error->localizedFailureReason().isEmpty());
        }
    }
}
