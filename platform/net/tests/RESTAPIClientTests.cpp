#include "KDRESTAPIClient.h"
#include "KDRESTAPIRequest.h"
#include "LoopbackHTTPServer.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <atomic>
#include <gtest/gtest.h>
#include <optional>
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
    EXPECT_EQ(items.JSON.object()
                  .value(QStringLiteral("items"))
                  .toArray()
                  .at(0)
                  .toObject()
                  .value(QStringLiteral("name")),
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
    // A call that reads only the status takes the same page, and still its error answers.
    KDRESTAPICall statusOnly;
    statusOnly.path = {QStringLiteral("broken")};
    statusOnly.readsBody = false;
    const auto page = client.perform(statusOnly, request);
    EXPECT_FALSE(page.hasError()) << page.error->debugDescription().toStdString();
    EXPECT_EQ(page.statusCode, 200);
    EXPECT_TRUE(page.JSON.isNull());
    statusOnly.path = {QStringLiteral("missing")};
    EXPECT_EQ(client.perform(statusOnly, request).statusCode, 404);
    EXPECT_TRUE(hasCode(client.perform(statusOnly, request), KDRESTAPIErrorCode::HTTPError));
    // A call that reads the text itself takes it as it came, and its caller judges it; its error
    // answers stay errors.
    KDRESTAPICall asText;
    asText.path = {QStringLiteral("broken")};
    asText.parsesJSON = false;
    const auto text = client.perform(asText, request);
    EXPECT_FALSE(text.hasError()) << text.error->debugDescription().toStdString();
    EXPECT_EQ(text.body, "<html>");
    EXPECT_TRUE(text.JSON.isNull());
    asText.path = {QStringLiteral("missing")};
    EXPECT_TRUE(hasCode(client.perform(asText, request), KDRESTAPIErrorCode::HTTPError));
    // The head of a good answer is told before its body is parsed, and only of a good answer;
    // a body that then fails to parse still fails the request.
    KDRESTAPICall headFirst;
    QList<std::pair<int, bool>> heads;
    headFirst.didReceiveHead = [&](const KDRESTAPIResponse& head) {
        heads.append({head.statusCode, head.JSON.isNull() && !head.header("Content-Type").isEmpty()});
    };
    headFirst.path = {QStringLiteral("broken")};
    EXPECT_TRUE(hasCode(client.perform(headFirst, request), KDRESTAPIErrorCode::InvalidResponse));
    headFirst.path = {QStringLiteral("missing")};
    EXPECT_TRUE(hasCode(client.perform(headFirst, request), KDRESTAPIErrorCode::HTTPError));
    EXPECT_EQ(heads, (QList<std::pair<int, bool>>{{200, true}}));

    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/", "http:///nohost", ""})
        EXPECT_TRUE(hasCode(
            KDRESTAPIClient(QUrl(QString::fromLatin1(address))).GET({QStringLiteral("x")}, {}, request),
            KDRESTAPIErrorCode::InvalidRequest))
            << address;
    EXPECT_EQ(server.requests().size(), 10);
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
// step elsewhere ("..", ".", an empty one that makes "//") is refused before anything is sent. The
// query's names and values are encoded whole alike; only the unreserved characters stay.
TEST(KDRESTAPIClient, encodesEachPathPieceWholeAndRefusesThoseThatLeaveThePath)
{
    const KDRESTAPIClient client(QUrl(QStringLiteral("https://api.example.com/api/v3/")));
    struct Case {
        QStringList path;
        const char* url; // empty: refused
        KDRESTAPIClient::Query query = {};
    };
    const QList<Case> cases{
        {{}, "https://api.example.com/api/v3"},
        {{"search", "repositories"}, "https://api.example.com/api/v3/search/repositories"},
        {{"repos", "a b", "c#d?e"}, "https://api.example.com/api/v3/repos/a%20b/c%23d%3Fe"},
        {{"projects", "group/project"}, "https://api.example.com/api/v3/projects/group%2Fproject"},
        {{"users", "\u00e9%41+"}, "https://api.example.com/api/v3/users/%C3%A9%2541%2B"},
        {{"repos", "..."}, "https://api.example.com/api/v3/repos/..."},
        {{"users", "a~b-c_d.E9"}, "https://api.example.com/api/v3/users/a~b-c_d.E9"},
        {{"users", "\U0001F600!*'()"}, "https://api.example.com/api/v3/users/%F0%9F%98%80%21%2A%27%28%29"},
        {{"users"},
         "https://api.example.com/api/v3/users?filter=ada&q=a%20b%2Bc%26d%3De&start=&%C3%A9=~",
         {{"filter", "ada"}, {"q", "a b+c&d=e"}, {"start", ""}, {"\u00e9", "~"}}},
        {{"..", "admin"}, ""},
        {{"repos", "."}, ""},
        {{"repos", "owner", ".."}, ""},
        {{"", "evil.example.com", "x"}, ""},
        {{"repos", ""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.join(QLatin1Char('|')).toStdString());
        ErrorPtr error;
        EXPECT_EQ(client.addressForPath(c.path, c.query, &error), QByteArray(c.url));
        EXPECT_EQ(error != nullptr, QByteArray(c.url).isEmpty());
        if (error) {
            EXPECT_TRUE(error->is(QString::fromLatin1(KDRESTAPIErrorDomain),
                                  int(KDRESTAPIErrorCode::InvalidRequest)));
            EXPECT_FALSE(error->localizedFailureReason().isEmpty());
        }
    }
}

// Clients of one thread made one after another each go below their own base, whichever came before.
TEST(KDRESTAPIClient, eachClientGoesBelowItsOwnBase)
{
    const QList<std::pair<const char*, const char*>> bases{
        {"https://api.example.com/api/v3/", "https://api.example.com/api/v3/user"},
        {"https://api.example.com/api/v3/", "https://api.example.com/api/v3/user"},
        {"http://api.example.com/api/v3", "http://api.example.com/api/v3/user"},
        {"https://api.example.com:8443/api/v4?x=1#top", "https://api.example.com:8443/api/v4/user"},
        {"ftp://api.example.com/api/v3", ""},
        {"https://api.example.com/api/v3/", "https://api.example.com/api/v3/user"},
        {"http://exa mple.com/", ""},
        {"https:///api/v3", ""},
        {"https://api.example.com/%C3%A9quipe", "https://api.example.com/%C3%A9quipe/user"},
    };
    for (const auto& [base, address] : bases) {
        SCOPED_TRACE(base);
        ErrorPtr error;
        EXPECT_EQ(KDRESTAPIClient(QUrl(QString::fromUtf8(base))).addressForPath({"user"}, {}, &error),
                  QByteArray(address));
        EXPECT_EQ(error != nullptr, QByteArray(address).isEmpty());
    }
}

namespace {

LoopbackHTTPServer::Reply echoWithHeaders(const LoopbackHTTPServer::Request& request)
{
    QJsonObject echo{{QStringLiteral("method"), QString::fromLatin1(request.method)},
                     {QStringLiteral("type"), QString::fromLatin1(request.header("Content-Type"))},
                     {QStringLiteral("body"), QString::fromUtf8(request.body)}};
    return {
        201, QJsonDocument(echo).toJson(), false, {{"X-Total-Count", "3"}, {"Link", "<next>; rel=\"next\""}}};
}

// The client of one loopback server: over https the certificate is taken by its pinned key,
// since no authority vouches for a self-signed one.
KDRESTAPIClient clientOf(const LoopbackHTTPServer& server)
{
    KDRESTAPIClient client(server.url());
    if (server.url().scheme() == QLatin1String("https"))
        client.setPinnedPublicKey(QStringLiteral("127.0.0.1"), server.url().port(), server.publicKeySHA256());
    return client;
}

} // namespace

// Each method sends its body as the kind it is, with the caller's headers after the client's own,
// and the answer's headers come back; the same over http and https.
TEST(KDRESTAPIClient, sendsEachMethodWithItsBodyAndHeadersAndReadsTheAnswersHeadersOverBothSchemes)
{
    struct Case {
        KDRESTAPIMethod method;
        std::optional<KDRESTAPICall::Items> form;
        std::optional<QJsonDocument> JSON;
        const char* sentMethod;
        const char* type;
        const char* body;
    };
    const QList<Case> cases{
        {KDRESTAPIMethod::Post,
         KDRESTAPICall::Items{{"grant_type", "authorization_code"}, {"code", "a&b=c é"}},
         {},
         "POST",
         "application/x-www-form-urlencoded",
         "grant_type=authorization_code&code=a%26b%3Dc%20%C3%A9"},
        {KDRESTAPIMethod::Put,
         {},
         QJsonDocument(QJsonObject{{"title", "T"}}),
         "PUT",
         "application/json",
         R"({"title":"T"})"},
        {KDRESTAPIMethod::Patch, {}, QJsonDocument(QJsonArray{1, 2}), "PATCH", "application/json", "[1,2]"},
        {KDRESTAPIMethod::Delete, {}, {}, "DELETE", "", ""},
        {KDRESTAPIMethod::Post, {}, {}, "POST", "", ""},
    };
    for (const auto scheme : {LoopbackHTTPServer::Scheme::HTTP, LoopbackHTTPServer::Scheme::HTTPS}) {
        LoopbackHTTPServer server(echoWithHeaders, scheme);
        const KDRESTAPIClient client = clientOf(server);
        KDRESTAPIRequest request;
        for (const Case& c : cases) {
            SCOPED_TRACE(server.url().scheme().toStdString() + " " + c.sentMethod + " " + c.body);
            KDRESTAPICall call{
                c.method, {QStringLiteral("items"), QStringLiteral("7")}, {{"q", "x"}}, {}, c.form, c.JSON,
                {}};
            call.headers = {{"Authorization", "Bearer secret-token"},
                            {"Accept", "application/vnd.test+json"}};
            const KDRESTAPIResponse response = client.perform(call, request);
            ASSERT_FALSE(response.hasError()) << response.error->debugDescription().toStdString();
            EXPECT_EQ(response.statusCode, 201);
            EXPECT_EQ(response.header("x-total-count"), "3");
            EXPECT_EQ(response.header("LINK"), "<next>; rel=\"next\"");
            EXPECT_EQ(response.JSON[QStringLiteral("method")].toString(), QLatin1String(c.sentMethod));
            EXPECT_EQ(response.JSON[QStringLiteral("type")].toString(), QLatin1String(c.type));
            EXPECT_EQ(response.JSON[QStringLiteral("body")].toString(), QString::fromUtf8(c.body));
            const LoopbackHTTPServer::Request sent = server.requests().last();
            EXPECT_EQ(sent.target, "/items/7?q=x");
            EXPECT_EQ(sent.header("Authorization"), "Bearer secret-token");
            EXPECT_EQ(sent.header("Accept"), "application/vnd.test+json")
                << "the caller's Accept replaces the client's";
            EXPECT_EQ(sent.headers.count("Accept:"), 1);
            EXPECT_TRUE(sent.header("User-Agent").startsWith("Velto/"));
        }
    }
}

// An error answer keeps its body (capped) on the error, where a description does not print it;
// an empty success is no JSON and no error; a header with a line break, two bodies or a GET
// with one are refused before anything is sent; a request's own timeout wins over the client's.
TEST(KDRESTAPIClient, keepsACappedErrorBodyOutOfDescriptionsAndRefusesMalformedCalls)
{
    const QByteArray large(KDRESTAPIClient::MaximumErrorBodySize + 100, 'x');
    LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request& request) -> LoopbackHTTPServer::Reply {
        if (request.target == "/denied")
            return {401, R"({"error":"invalid_grant","error_description":"code reused"})"};
        if (request.target == "/large")
            return {500, large, false, {{"Content-Type", "text/plain"}}};
        if (request.target == "/slow")
            return {200, {}, true};
        return {204, {}};
    });
    const KDRESTAPIClient client(server.url());
    KDRESTAPIRequest request;

    const auto denied =
        client.perform({KDRESTAPIMethod::Post, {QStringLiteral("denied")}, {}, {}, {}, {}, {}}, request);
    EXPECT_TRUE(hasCode(denied, KDRESTAPIErrorCode::HTTPError));
    EXPECT_EQ(QJsonDocument::fromJson(KDRESTAPIResponse::errorBody(denied.error))[QStringLiteral("error")]
                  .toString(),
              QStringLiteral("invalid_grant"));
    EXPECT_FALSE(denied.error->debugDescription().contains(QStringLiteral("code reused")));
    const auto largeError = client.GET({QStringLiteral("large")}, {}, request);
    EXPECT_EQ(KDRESTAPIResponse::errorBody(largeError.error),
              large.left(KDRESTAPIClient::MaximumErrorBodySize));
    EXPECT_EQ(KDRESTAPIResponse::errorBody(nullptr), QByteArray());

    const auto removed =
        client.perform({KDRESTAPIMethod::Delete, {QStringLiteral("gone")}, {}, {}, {}, {}, {}}, request);
    EXPECT_FALSE(removed.hasError());
    EXPECT_EQ(removed.statusCode, 204);
    EXPECT_TRUE(removed.JSON.isNull());

    const qsizetype sent = server.requests().size();
    const QList<KDRESTAPICall> refused{
        {KDRESTAPIMethod::Post, {}, {}, {{"X-Name", "a\r\nX-Injected: 1"}}, {}, {}, {}},
        {KDRESTAPIMethod::Post, {}, {}, {{"X-Na\nme", "a"}}, {}, {}, {}},
        {KDRESTAPIMethod::Post, {}, {}, {{"", "a"}}, {}, {}, {}},
        {KDRESTAPIMethod::Post,
         {},
         {},
         {},
         KDRESTAPICall::Items{{"a", "b"}},
         QJsonDocument(QJsonObject{}),
         {}},
        {KDRESTAPIMethod::Get, {}, {}, {}, KDRESTAPICall::Items{{"a", "b"}}, {}, {}},
    };
    for (const KDRESTAPICall& call : refused)
        EXPECT_TRUE(hasCode(client.perform(call, request), KDRESTAPIErrorCode::InvalidRequest));
    EXPECT_EQ(server.requests().size(), sent);

    KDRESTAPIClient patient(server.url());
    patient.setTimeout(std::chrono::minutes(5));
    EXPECT_TRUE(hasCode(
        patient.perform(
            {KDRESTAPIMethod::Get, {QStringLiteral("slow")}, {}, {}, {}, {}, std::chrono::milliseconds(300)},
            request),
        KDRESTAPIErrorCode::TimedOut));
}

namespace {

void checkPinnedKeysOfOneServer(bool keepsConnectionsOpen)
{
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request&) {
            return LoopbackHTTPServer::Reply{200, "{}"};
        },
        LoopbackHTTPServer::Scheme::HTTPS);
    if (keepsConnectionsOpen)
        server.keepConnectionsOpen();
    const QByteArray key = server.publicKeySHA256();
    ASSERT_EQ(key.size(), 32);
    const int port = server.url().port();
    QByteArray wrongKey = key;
    wrongKey[0] = char(wrongKey[0] ^ 1);
    struct Case {
        const char* name;
        QString host;
        int port;
        QByteArray key;
        bool taken;
        // The thread's handle is readied (its last request's options cleared) before this one.
        bool readiedBefore = false;
    };
    const QList<Case> cases{
        {"none", {}, 0, {}, false},
        {"pinned", QStringLiteral("127.0.0.1"), port, key, true},
        {"wrong key", QStringLiteral("127.0.0.1"), port, wrongKey, false},
        {"other port", QStringLiteral("127.0.0.1"), port + 1, key, false},
        {"other host", QStringLiteral("localhost"), port, key, false},
        // The thread's requests share their handles: a certificate taken once is not taken again.
        {"none after a pinned one", {}, 0, {}, false},
        {"pinned again", QStringLiteral("127.0.0.1"), port, key, true},
        {"none after a pinned one, readied between", {}, 0, {}, false, true},
        {"pinned, readied before", QStringLiteral("127.0.0.1"), port, key, true, true},
    };
    KDRESTAPIRequest request;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.readiedBefore)
            KDRESTAPIClient::readyThreadForNextRequest();
        KDRESTAPIClient client(server.url());
        if (!c.host.isEmpty())
            client.setPinnedPublicKey(c.host, c.port, c.key);
        const auto response = client.GET({QStringLiteral("x")}, {}, request);
        EXPECT_EQ(!response.hasError(), c.taken);
        if (!c.taken) {
            EXPECT_TRUE(hasCode(response, KDRESTAPIErrorCode::ServerTrustFailed));
        }
    }
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3) << "nothing is sent over a connection that was not taken";
    EXPECT_EQ(requests[0].connection == requests[1].connection, keepsConnectionsOpen);
    EXPECT_EQ(requests[1].connection == requests[2].connection, keepsConnectionsOpen);
}

} // namespace

// A self-signed certificate is refused unless its key is the one pinned for that host and port;
// a wrong pin refuses even what would be taken otherwise. The same when the server keeps its
// connections open: a connection taken by the pin is never ridden by a request without it.
TEST(KDRESTAPIClient, takesAnUntrustedCertificateOnlyByThePinnedKeyOfItsHostAndPort)
{
    for (const bool keepsConnectionsOpen : {false, true}) {
        SCOPED_TRACE(keepsConnectionsOpen ? "kept connections" : "a connection a request");
        checkPinnedKeysOfOneServer(keepsConnectionsOpen);
    }
}

// A connection the server keeps open carries the thread's next request to that host, with that
// request's own credentials; a request cancelled while it waits for its answer closes its
// connection, so its late answer is never read as the next one's.
TEST(KDRESTAPIClient, aKeptConnectionCarriesEachRequestsOwnCredentialsAndACancelledOneIsNotReused)
{
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request& request) {
        const QJsonObject echo{
            {QStringLiteral("path"), QString::fromLatin1(request.target)},
            {QStringLiteral("authorization"), QString::fromLatin1(request.header("Authorization"))}};
        return LoopbackHTTPServer::Reply{200, QJsonDocument(echo).toJson(), request.target == "/slow"};
    });
    server.keepConnectionsOpen();
    const KDRESTAPIClient client(server.url());
    const auto ask = [&](const char* path, const QByteArray& authorization, const KDRESTAPIRequest& request) {
        return client.perform({KDRESTAPIMethod::Get,
                               {QString::fromLatin1(path)},
                               {},
                               {{"Authorization", authorization}},
                               {},
                               {},
                               {}},
                              request);
    };
    KDRESTAPIRequest request;
    const auto first = ask("first", "Bearer one", request);
    const auto second = ask("second", "Basic dHdvOnNlY3JldA==", request);
    ASSERT_FALSE(first.hasError()) << first.error->debugDescription().toStdString();
    ASSERT_FALSE(second.hasError()) << second.error->debugDescription().toStdString();
    EXPECT_EQ(first.JSON.object().value(QStringLiteral("authorization")).toString(),
              QStringLiteral("Bearer one"));
    EXPECT_EQ(second.JSON.object().value(QStringLiteral("authorization")).toString(),
              QStringLiteral("Basic dHdvOnNlY3JldA=="));

    KDRESTAPIRequest cancelled;
    std::thread canceller([&] {
        while (server.requests().size() < 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        cancelled.cancel();
    });
    EXPECT_TRUE(ask("slow", "Bearer three", cancelled).wasCancelled());
    canceller.join();
    const auto fourth = ask("fourth", "Bearer four", request);
    ASSERT_FALSE(fourth.hasError()) << fourth.error->debugDescription().toStdString();
    EXPECT_EQ(fourth.JSON.object().value(QStringLiteral("path")).toString(), QStringLiteral("/fourth"));
    EXPECT_EQ(fourth.JSON.object().value(QStringLiteral("authorization")).toString(),
              QStringLiteral("Bearer four"));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[1].connection, requests[0].connection)
        << "the second request rides the first's connection";
    EXPECT_EQ(requests[2].connection, requests[0].connection);
    EXPECT_NE(requests[3].connection, requests[2].connection)
        << "the cancelled request's connection is closed";
}

// A write goes out once: on a connection of its own, so that a server closing it unanswered is not
// sent the write again on a fresh one, and a 429 is its answer. A write the server got but never
// answered (closed, or held past the time-out) is told apart from one that never left: the server
// may have done it. A read refused with 429 and a short
// Retry-After is asked once more after the wait, which a cancel cuts short; a long wait is not
// waited for.
TEST(KDRESTAPIClient, aWriteIsSentOnceAndARateLimitedReadIsAskedOnceMoreAfterItsWait)
{
    std::atomic<int> limitedReads = 0;
    LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request& request) {
        LoopbackHTTPServer::Reply reply{200, "{}"};
        if (request.target == "/lost")
            reply.closesWithoutAnswer = true;
        reply.silent = request.target == "/held";
        const bool limitedOnce = request.target == "/once" && limitedReads++ == 0;
        if (limitedOnce || request.target == "/limited" || request.target == "/written") {
            reply = {429, R"({"message":"slow down"})"};
            reply.headers = {{"Retry-After", "1"}};
        } else if (request.target == "/later") {
            reply = {429, "{}"};
            reply.headers = {{"Retry-After", "3600"}};
        }
        return reply;
    });
    server.keepConnectionsOpen();
    const KDRESTAPIClient client(server.url());
    const auto count = [&](const QByteArray& method, const QByteArray& target) {
        int sent = 0;
        for (const auto& request : server.requests())
            sent += request.method == method && request.target == target;
        return sent;
    };
    const auto post = [&](const char* path, const KDRESTAPIRequest& request,
                          const KDRESTAPIClient& to) {
        KDRESTAPICall call{KDRESTAPIMethod::Post, {QString::fromLatin1(path)}, {}, {}, {}, {}, {}};
        call.JSON = QJsonDocument(QJsonObject{{QStringLiteral("body"), QStringLiteral("Hello")}});
        // The held one is meant to time out; the others have the whole default time.
        if (QByteArrayView(path) == "held")
            call.timeout = std::chrono::seconds(1);
        return to.perform(call, request);
    };
    KDRESTAPIRequest request;

    ASSERT_FALSE(client.GET({QStringLiteral("first")}, {}, request).hasError());
    EXPECT_TRUE(hasCode(post("lost", request, client), KDRESTAPIErrorCode::UnansweredWrite));
    EXPECT_EQ(count("POST", "/lost"), 1) << "the write is not sent again";
    EXPECT_NE(server.requests().last().connection, server.requests().first().connection)
        << "the write does not ride the read's kept connection";
    EXPECT_TRUE(hasCode(post("held", request, client), KDRESTAPIErrorCode::UnansweredWrite));
    EXPECT_EQ(count("POST", "/held"), 1);
    QUrl closed = server.url();
    closed.setPort(1);
    EXPECT_TRUE(hasCode(post("lost", request, KDRESTAPIClient(closed)), KDRESTAPIErrorCode::TransportFailed))
        << "a write that never left was not done";

    const auto written = post("written", request, client);
    EXPECT_TRUE(hasCode(written, KDRESTAPIErrorCode::HTTPError));
    EXPECT_EQ(written.statusCode, 429);
    EXPECT_EQ(count("POST", "/written"), 1);

    const auto once = client.GET({QStringLiteral("once")}, {}, request);
    EXPECT_FALSE(once.hasError()) << once.error->debugDescription().toStdString();
    EXPECT_EQ(count("GET", "/once"), 2);

    const auto limited = client.GET({QStringLiteral("limited")}, {}, request);
    EXPECT_EQ(limited.statusCode, 429) << "still refused after the one wait";
    EXPECT_EQ(count("GET", "/limited"), 2);

    EXPECT_EQ(client.GET({QStringLiteral("later")}, {}, request).statusCode, 429);
    EXPECT_EQ(count("GET", "/later"), 1) << "an hour is not waited for";

    KDRESTAPIRequest cancelled;
    std::thread canceller([&] {
        while (count("GET", "/limited") < 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        cancelled.cancel();
    });
    EXPECT_TRUE(client.GET({QStringLiteral("limited")}, {}, cancelled).wasCancelled());
    canceller.join();
    EXPECT_EQ(count("GET", "/limited"), 3) << "the cancel ended the wait";

    // An HTTP date, as a server writes it.
    const QDateTime inAnHour = QDateTime::currentDateTimeUtc().addSecs(3600);
    KDRESTAPIResponse dated;
    dated.statusCode = 429;
    dated.headerLines =
        "Retry-After: " + inAnHour.toString(QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1() +
        '\n';
    const auto told = KDRESTAPIClient::retryAfter(dated);
    ASSERT_TRUE(told) << dated.headerLines.constData();
    EXPECT_GT(told->count(), 1800);
    EXPECT_LE(told->count(), 3600);
    dated.headerLines = "Retry-After: soon\n";
    EXPECT_FALSE(KDRESTAPIClient::retryAfter(dated));
}
