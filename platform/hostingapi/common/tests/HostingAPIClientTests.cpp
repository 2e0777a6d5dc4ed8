#include "HostingAPIClient.h"
#include "LoopbackHTTPServer.h"

#include <QJsonObject>
#include <algorithm>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

HostingAPIClient::Dialect testDialect()
{
    HostingAPIClient::Dialect dialect;
    dialect.errorDomain = {QStringLiteral("TestAPIErrorDomain"), QStringLiteral("TestAPI")};
    return dialect;
}

std::optional<QString> nameOf(const QJsonDocument& answer)
{
    const QJsonValue name = answer.object().value(QStringLiteral("name"));
    return name.isString() ? std::optional<QString>(name.toString()) : std::nullopt;
}

KDRESTAPICall get(const QString& path)
{
    KDRESTAPICall call;
    call.path = {path};
    return call;
}

// What one request's completion saw: on which thread, whether its start had returned yet, and the
// answer.
struct Completed {
    std::thread::id thread;
    bool startHadReturned = false;
    bool answered = false;
    int statusCode = 0;
    QString name;
    ErrorPtr error;
};

} // namespace

// A thread that would only wait for its requests sends them itself: each after the start that made
// it has returned, in the order made, its completion on that thread before the call returns and
// with the same answer a transport worker gives; a request cancelled meanwhile never goes out and
// completes without an answer. What a completion starts goes to a transport worker as before.
TEST(HostingAPIClient, sendsTheRequestsOfAStartOnTheCallingThreadOnceTheStartHasReturned)
{
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request& request) -> LoopbackHTTPServer::Reply {
        if (request.target == "/api/user" || request.target == "/api/next")
            return {200, R"({"name":"ada"})"};
        return {404, R"({"message":"Not Found"})"};
    });
    QUrl base = server.url();
    base.setPath(QStringLiteral("/api"));
    const HostingAPIClient client(base, testDialect());
    const std::thread::id here = std::this_thread::get_id();

    bool started = false;
    QList<Completed> completed;
    std::mutex nextMutex;
    std::condition_variable nextCondition;
    std::optional<Completed> next;
    const auto recorder = [&](const HostingAPIResponse<QString>* response) {
        Completed& one = completed.emplace_back();
        one.thread = std::this_thread::get_id();
        one.startHadReturned = started;
        one.answered = response != nullptr;
        if (response) {
            one.statusCode = response->statusCode;
            one.name = response->result;
            one.error = response->error;
        }
    };
    HostingAPIClient::performRequestsOnThisThread([&] {
        client.start<QString>(
            get(QStringLiteral("user")), nameOf, [&](const HostingAPIResponse<QString>* response) {
                recorder(response);
                client.start<QString>(
                    get(QStringLiteral("next")), nameOf, [&](const HostingAPIResponse<QString>* response) {
                        const std::lock_guard lock(nextMutex);
                        next = Completed{std::this_thread::get_id(), true, response != nullptr};
                        nextCondition.notify_all();
                    });
            });
        client.start<QString>(get(QStringLiteral("missing")), nameOf, recorder);
        client.start<QString>(get(QStringLiteral("cancelled")), nameOf, recorder)->cancel();
        EXPECT_TRUE(server.requests().isEmpty());
        started = true;
    });

    ASSERT_EQ(completed.size(), 3);
    for (const Completed& one : completed) {
        EXPECT_EQ(one.thread, here);
        EXPECT_TRUE(one.startHadReturned);
    }
    EXPECT_TRUE(completed[0].answered);
    EXPECT_EQ(completed[0].statusCode, 200);
    EXPECT_EQ(completed[0].name, QStringLiteral("ada"));
    EXPECT_FALSE(completed[0].error);
    EXPECT_TRUE(completed[1].answered);
    ASSERT_TRUE(completed[1].error);
    EXPECT_EQ(completed[1].error->domain(), QStringLiteral("TestAPIErrorDomain"));
    EXPECT_EQ(completed[1].error->code(), 404);
    EXPECT_FALSE(completed[2].answered);

    std::unique_lock lock(nextMutex);
    ASSERT_TRUE(nextCondition.wait_for(lock, std::chrono::seconds(30), [&] { return next.has_value(); }));
    EXPECT_TRUE(next->answered);
    EXPECT_NE(next->thread, here);
    QList<QByteArray> targets;
    for (const auto& request : server.requests())
        targets.append(request.target);
    // The next page's worker and this thread's second request may reach the server in either order.
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (QList<QByteArray>{"/api/missing", "/api/next", "/api/user"}));
}

// Work that need not hold a request up waits, where the calling thread sends the request itself,
// until the request is on its way: the server below answers only once the work has run, so work
// run after the answer, or before the start returned, is seen. A request that ends before it is
// sent (one that cannot be made, one cancelled) still runs its work, before its completion; one
// sent by a transport worker runs it at once.
TEST(HostingAPIClient, runsWorkWhileAwaitingTheAnswerOfARequestTheCallingThreadSends)
{
    std::mutex workMutex;
    std::condition_variable workCondition;
    bool workRan = false;
    LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request&) -> LoopbackHTTPServer::Reply {
        std::unique_lock lock(workMutex);
        const bool ranFirst =
            workCondition.wait_for(lock, std::chrono::seconds(20), [&] { return workRan; });
        return {200, ranFirst ? R"({"name":"after the work"})" : R"({"name":"before the work"})"};
    });
    QUrl base = server.url();
    base.setPath(QStringLiteral("/api"));
    const HostingAPIClient client(base, testDialect());
    const std::thread::id here = std::this_thread::get_id();

    struct Case {
        const char* name;
        KDRESTAPICall call;
        bool cancels = false;
    };
    const QList<Case> cases{{"answered", get(QStringLiteral("user"))},
                            {"cannot be made", get(QStringLiteral(".."))},
                            {"cancelled", get(QStringLiteral("user")), true}};
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        {
            const std::lock_guard lock(workMutex);
            workRan = false;
        }
        bool started = false;
        QStringList events;
        HostingAPIClient::performRequestsOnThisThread([&] {
            const auto request = client.start<QString>(
                one.call, nameOf, [&](const HostingAPIResponse<QString>* response) {
                    events.append(!response         ? QStringLiteral("no answer")
                                  : response->error ? QStringLiteral("error")
                                                    : response->result);
                });
            request->whileAwaitingAnswer([&] {
                EXPECT_EQ(std::this_thread::get_id(), here);
                events.append(started ? QStringLiteral("work") : QStringLiteral("work inside the start"));
                const std::lock_guard lock(workMutex);
                workRan = true;
                workCondition.notify_all();
            });
            if (one.cancels)
                request->cancel();
            started = true;
        });
        const QString answer = one.cancels                  ? QStringLiteral("no answer")
                               : QByteArray(one.name) == "answered" ? QStringLiteral("after the work")
                                                                    : QStringLiteral("error");
        EXPECT_EQ(events.join(QStringLiteral(", ")), QStringLiteral("work, ") + answer);
    }
    EXPECT_EQ(server.requests().size(), 1);

    bool ranAtOnce = false;
    std::mutex doneMutex;
    std::condition_variable doneCondition;
    bool done = false;
    const auto request = client.start<QString>(get(QStringLiteral("user")), nameOf,
                                               [&](const HostingAPIResponse<QString>*) {
                                                   const std::lock_guard lock(doneMutex);
                                                   done = true;
                                                   doneCondition.notify_all();
                                               });
    request->whileAwaitingAnswer([&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce);
    {
        const std::lock_guard lock(workMutex);
        workRan = true;
        workCondition.notify_all();
    }
    std::unique_lock lock(doneMutex);
    EXPECT_TRUE(doneCondition.wait_for(lock, std::chrono::seconds(30), [&] { return done; }));
}
