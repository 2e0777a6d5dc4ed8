/*
 * Runs a KDSocketServer and its clients within one process, over a socket path and over loopback
 * TCP. Each test starts the server, connects a client, takes the server's end through
 * acceptedConnection and then passes bytes between the two. Waits on the server's end go through
 * QTest::qWaitFor, which keeps the event loop running while it polls; a blocking wait is used on
 * the client's end where nothing more is needed from the server.
 */
#include "KDSocketConnection.h"
#include "KDSocketServer.h"

#include <QFile>
#include <QPointer>
#include <QTcpSocket>
#include <QDir>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// In milliseconds. It is an upper bound: a wait ends as soon as its condition holds, so only a
// failing test takes this long.
constexpr int Timeout = 30000;

// The server's side of the next connection, once it is accepted.
KDSocketConnection* acceptedConnection(KDSocketServer& server)
{
    KDSocketConnection* connection = nullptr;
    // The condition stores what it polls and stops at the first non-null result, so one call takes
    // one connection from the server. On a timeout the result is null, which callers must assert
    // on before use.
    return QTest::qWaitFor([&] { return (connection = server.nextPendingConnection()) != nullptr; }, Timeout)
               ? connection
               : nullptr;
}

} // namespace

// A line goes each way, in pieces as the peer writes them; the socket at the path is its owner's
// alone, replaces whatever lay there, and goes when the server stops.
TEST(KDSocketServer, aPathServerExchangesLinesAndOpensOnlyToItsOwner)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("instance.socket"));
    // An ordinary file occupies the path first, since binding a socket to an existing name fails
    // unless that name is cleared.
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    KDSocketServer server;
    ASSERT_TRUE(server.listenAtPath(path)) << server.errorString().toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // QDir::System is what makes the listing include sockets, and Hidden would reveal a leftover
    // whose name starts with a dot.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("instance.socket")})
        << "the private folder it was made in is gone";

    QString failure;
    const std::unique_ptr<KDSocketConnection> client = KDSocketConnection::connectToPath(path, Timeout, &failure);
    ASSERT_TRUE(client) << failure.toStdString();
    KDSocketConnection* served = acceptedConnection(server);
    ASSERT_TRUE(served);

    client->write("first half, ");
    // "first half, " is 12 bytes. Waiting for exactly these before writing the rest makes sure the
    // server's end has seen a piece without a newline.
    ASSERT_TRUE(QTest::qWaitFor([&] { return served->bytesAvailable() == 12; }, Timeout));
    EXPECT_FALSE(served->canReadLine());
    client->write("second half\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return served->canReadLine(); }, Timeout));
    EXPECT_EQ(served->readLine(), "first half, second half\n");

    bool peerDisconnected = false;
    // Connected before disconnectFromPeer, because the signal is expected during that call; the
    // flag is checked without running the event loop again.
    QObject::connect(served, &KDSocketConnection::disconnected, [&] { peerDisconnected = true; });
    served->write("answer\n");
    served->disconnectFromPeer();
    EXPECT_TRUE(peerDisconnected) << "all was sent at once, so the connection closed at once";
    // One read may bring only part of the line, so the wait repeats until a newline is there.
    while (!client->canReadLine())
        ASSERT_TRUE(client->waitForReadyRead(Timeout));
    EXPECT_EQ(client->readLine(), "answer\n");
    EXPECT_FALSE(client->waitForReadyRead(Timeout)) << "the server closed its end";
    EXPECT_FALSE(client->isConnected());

    server.close();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(KDSocketConnection::connectToPath(path, 0, &failure));
    EXPECT_FALSE(failure.isEmpty());
}

// A sender cannot fill memory: reading stops at the buffer's size until the reader takes some.
TEST(KDSocketServer, readingStopsAtTheBufferSizeUntilTheReaderTakesSome)
{
    QTemporaryDir folder;
    KDSocketServer server;
    ASSERT_TRUE(server.listenAtPath(folder.filePath(QStringLiteral("s"))));
    QString failure;
    const std::unique_ptr<KDSocketConnection> client = KDSocketConnection::connectToPath(server.path(), Timeout, &failure);
    ASSERT_TRUE(client) << failure.toStdString();
    KDSocketConnection* served = acceptedConnection(server);
    ASSERT_TRUE(served);
    // Set before the client writes anything, so no byte can be read under another limit.
    served->setReadBufferSize(1000);

    client->write(QByteArray(5000, 'a'));
    ASSERT_TRUE(client->waitForBytesWritten(Timeout)) << "the socket's own buffers take it all";
    qint64 received = 0;
    // At most 1000 bytes are taken per round, so 5000 need at least five. If readAll did not let
    // reading resume, the next wait would time out.
    while (received < 5000) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return served->bytesAvailable() > 0; }, Timeout)) << received;
        EXPECT_LE(served->bytesAvailable(), 1000);
        received += served->readAll().size();
    }
    EXPECT_EQ(received, 5000);
}

// The loopback server takes TCP connections on 127.0.0.1 at the port it reports.
TEST(KDSocketServer, aLoopbackServerAnswersATCPClient)
{
    KDSocketServer server;
    ASSERT_TRUE(server.listenOnLoopback()) << server.errorString().toStdString();
    ASSERT_NE(server.port(), 0);
    QTcpSocket client;
    client.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(client.waitForConnected(Timeout));
    // The QPointer turns null if the connection is destroyed while the event loop runs.
    QPointer<KDSocketConnection> served = acceptedConnection(server);
    ASSERT_TRUE(served);
    client.write("GET / HTTP/1.1\r\n\r\n");
    client.flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return served->canReadLine(); }, Timeout));
    // Only the request line is taken; the blank line after it stays unread when the server
    // disconnects.
    EXPECT_EQ(served->readLine(), "GET / HTTP/1.1\r\n");
    const QByteArray answer = "HTTP/1.1 204 No Content\r\n\r\n";
    served->write(answer);
    served->disconnectFromPeer();
    // The answer may arrive in parts, so all 27 bytes are awaited before the comparison.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.bytesAvailable() >= answer.size(); }, Timeout));
    EXPECT_EQ(client.readAll(), answer);

    // A client that leaves is seen leaving.
    QTcpSocket second;
    second.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(second.waitForConnected(Timeout));
    KDSocketConnection* leaving = acceptedConnection(server);
    ASSERT_TRUE(leaving);
    bool left = false;
    // Connected before the client leaves, so the signal cannot be missed.
    QObject::connect(leaving, &KDSocketConnection::disconnected, [&] { left = true; });
    second.disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return left; }, Timeout));
}
