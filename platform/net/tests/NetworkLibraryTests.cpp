/*
 * Runs the shared network library against a loopback server, once over HTTP and once over HTTPS.
 * Completions arrive through the event loop, so each test starts a request, then processes events
 * until an optional is filled or the timeout passes.
 */
#include "KDNetworkLibrary.h"
#include "LoopbackHTTPServer.h"

#include <QCryptographicHash>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int Timeout = 30000;

struct Download {
    QByteArray body;
    QString failure;
};

// Empty only when no completion came in time; a refused download still gives a Download, with its
// failure set.
std::optional<Download> download(KDNetworkLibrary& library, const QUrl& url, qint64 maximumSize)
{
    std::optional<Download> result;
    library.download(url, maximumSize, std::chrono::milliseconds(Timeout),
                     [&](const QByteArray& body, const QString& failure) { result = Download{body, failure}; });
    return QTest::qWaitFor([&] { return result.has_value(); }, Timeout) ? result : std::nullopt;
}

} // namespace

// A download follows a redirect to its body, and refuses an answer over the size given or one
// that is an error, saying why.
TEST(KDNetworkLibrary, downloadsFollowRedirectsAndRefuseLargeOrFailedAnswers)
{
    QString failure;
    KDNetworkLibrary* library = KDNetworkLibrary::shared(&failure);
    ASSERT_TRUE(library) << failure.toStdString();
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request& request) -> LoopbackHTTPServer::Reply {
        if (request.target == "/feed")
            return {200, "{\"version\":\"2.0\"}"};
        // A relative Location, which the library has to resolve against the address it asked.
        if (request.target == "/moved")
            return {302, {}, false, {{"Location", "/feed"}}};
        // Five times the 1000 bytes that the cases below allow.
        if (request.target == "/large")
            return {200, QByteArray(5000, 'x')};
        // This error answer has a body, yet the /missing case expects an empty one: a failure
        // hands over its reason and no content.
        return {404, "{}"};
    });
    struct Case {
        const char* path;
        QByteArray body;
        bool fails;
    };
    for (const Case& c : QList<Case>{{"/feed", "{\"version\":\"2.0\"}", false},
                                     {"/moved", "{\"version\":\"2.0\"}", false},
                                     {"/large", {}, true},
                                     {"/missing", {}, true}}) {
        const auto answer = download(*library, server.url().resolved(QUrl(QString::fromLatin1(c.path))), 1000);
        // Stops the test here, since the checks below read through the optional.
        ASSERT_TRUE(answer) << c.path;
        EXPECT_EQ(answer->body, c.body) << c.path;
        EXPECT_EQ(!answer->failure.isEmpty(), c.fails) << c.path << " " << answer->failure.toStdString();
    }
}

// The key a TLS server shows is read though no authority vouches for its certificate.
TEST(KDNetworkLibrary, readsTheKeyOfAServerNobodyVouchesFor)
{
    KDNetworkLibrary* library = KDNetworkLibrary::shared(nullptr);
    ASSERT_TRUE(library);
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request&) { return LoopbackHTTPServer::Reply{}; },
                              LoopbackHTTPServer::Scheme::HTTPS);
    std::optional<std::pair<QByteArray, QString>> answer;
    library->fetchServerPublicKey(server.url().host(), quint16(server.url().port()), std::chrono::milliseconds(Timeout),
                                  [&](const QByteArray& key, const QString& failure) { answer = {key, failure}; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, Timeout));
    // The server gives its key as a SHA-256 digest, so the key fetched is hashed before the two
    // are compared. A failed fetch leaves the key empty, its digest does not match, and the reason
    // is printed.
    EXPECT_EQ(QCryptographicHash::hash(answer->first, QCryptographicHash::Sha256), server.publicKeySHA256())
        << answer->second.toStdString();
}
