#include "BeanstalkAPIPublicKeyRequests.h"
#include "LoopbackHTTPServer.h"

#include <QJsonDocument>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

namespace {

// One request's answer, which comes on one of the client's workers: called once it was read.
class Answered {
public:
    void operator()()
    {
        const std::lock_guard lock(m_mutex);
        m_answered = true;
        m_condition.notify_all();
    }
    bool wait()
    {
        std::unique_lock lock(m_mutex);
        return m_condition.wait_for(lock, std::chrono::seconds(30), [&] { return m_answered; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_answered = false;
};

BeanstalkAPICredentials credentials(const LoopbackHTTPServer& server)
{
    BeanstalkAPICredentials made;
    made.serverURL = server.url().resolved(QUrl(QStringLiteral("/api")));
    made.username = QStringLiteral("ada");
    made.accessToken = QStringLiteral("bs-token");
    return made;
}

QString described(const HostingAPIResponse<QList<BeanstalkAPIPublicKey>>& response)
{
    if (response.hasError())
        return QStringLiteral("error %1").arg(response.error->code());
    QStringList keys;
    for (const BeanstalkAPIPublicKey& key : response.result)
        keys.append(QStringLiteral("%1 %2 %3 %4")
                        .arg(key.publicKeyID)
                        .arg(key.name, key.content, key.creationDate.toUTC().toString(Qt::ISODate)));
    return keys.join(QLatin1Char('\n'));
}

} // namespace

// The list is read from the array of wrapped keys, an entry without an ID or a key text left out;
// an answer that is not an array is no list (read as an empty one, it would delete every key).
TEST(BeanstalkAPIPublicKeyRequests, readsTheListOnlyFromAnArrayOfKeys)
{
    const struct {
        const char* answer;
        const char* read;
    } cases[] = {
        {R"([{"public_key": {"id": 7, "name": "Desktop", "content": "ssh-ed25519 AAAA desk",)"
         R"( "created_at": "2024/05/06 07:08:09 +0200"}},)"
         R"( {"public_key": {"id": 8, "name": "No text"}}, {"public_key": {"name": "No ID", "content": "x"}},)"
         R"( {"id": 9, "name": "Unwrapped", "content": "ssh-ed25519 AAAA bare"}])",
         "7 Desktop ssh-ed25519 AAAA desk 2024-05-06T05:08:09Z"},
        {"[]", ""},
        {R"({"public_key": {"id": 7, "name": "Desktop", "content": "ssh-ed25519 AAAA desk"}})", "error 3"},
        {R"({"errors": []})", "error 3"},
    };
    for (const auto& c : cases) {
        LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request&) {
            LoopbackHTTPServer::Reply reply;
            reply.body = c.answer;
            return reply;
        });
        const BeanstalkAPIClient client(credentials(server));
        QString read = QStringLiteral("no answer");
        Answered answered;
        BeanstalkAPIPublicKeyRequests(client).fetchAllPublicKeysForUserWithID(3, [&](const auto* response) {
            read = response ? described(*response) : QStringLiteral("none");
            answered();
        });
        ASSERT_TRUE(answered.wait());
        EXPECT_EQ(read.toStdString(), c.read) << c.answer;
        ASSERT_EQ(server.requests().size(), 1);
        EXPECT_EQ(server.requests()[0].target, QByteArrayLiteral("/api/public_keys.json?user_id=3"));
    }
}

// Each call is the documented request, sent with the login and token by basic authentication: the
// list for a user's number, the new key wrapped in its kind, the delete by the key's ID.
TEST(BeanstalkAPIPublicKeyRequests, sendsTheDocumentedRequests)
{
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request& request) {
        LoopbackHTTPServer::Reply reply;
        if (request.method == "POST") {
            reply.status = 201;
            reply.body = R"({"public_key": {"id": 11, "name": "Laptop", "content": "ssh-ed25519 AAAA lap"}})";
        } else if (request.method == "GET") {
            reply.body = "[]";
        }
        return reply;
    });
    const BeanstalkAPIClient client(credentials(server));
    const BeanstalkAPIPublicKeyRequests requests(client);
    std::optional<BeanstalkAPIPublicKey> created;
    bool deleted = false;
    // One after the other, so that the server hears them in this order.
    Answered listed;
    requests.fetchAllPublicKeysForUserWithID(42, [&](const auto*) { listed(); });
    ASSERT_TRUE(listed.wait());
    Answered madeKey;
    requests.createPublicKey(QStringLiteral("Laptop"), QStringLiteral("ssh-ed25519 AAAA lap"),
                             [&](const auto* response) {
                                 if (response && !response->hasError())
                                     created = response->result;
                                 madeKey();
                             });
    ASSERT_TRUE(madeKey.wait());
    Answered deletedKey;
    requests.deletePublicKeyWithID(11, [&](const auto* response) {
        deleted = response && !response->hasError() && response->result;
        deletedKey();
    });
    ASSERT_TRUE(deletedKey.wait());
    ASSERT_TRUE(created);
    EXPECT_EQ(created->publicKeyID, 11);
    EXPECT_TRUE(deleted) << "an empty 200 answers a delete";

    const auto sent = server.requests();
    ASSERT_EQ(sent.size(), 3);
    QStringList lines;
    for (const auto& request : sent) {
        EXPECT_EQ(request.header("Authorization"), "Basic " + QByteArray("ada:bs-token").toBase64());
        lines.append(
            QString::fromLatin1(request.method + ' ' + request.target + ' ' +
                                QJsonDocument::fromJson(request.body).toJson(QJsonDocument::Compact)));
    }
    EXPECT_EQ(
        lines.join(QLatin1Char('\n')).toStdString(),
        "GET /api/public_keys.json?user_id=42 \n"
        R"(POST /api/public_keys.json {"public_key":{"content":"ssh-ed25519 AAAA lap","name":"Laptop"}})"
        "\n"
        "DELETE /api/public_keys/11.json ");
}
