/*
 * Holds the first port a server is offered with a QTcpServer, has LoopbackServerProcess run a real
 * lighttpd all the same, and fetches a page over HTTP to show which program answers. The callback
 * given to start ties the two sides together: it receives a port, records it, occupies it on the
 * first call and writes the configuration lighttpd reads. A second case starts a path that does
 * not exist and expects false with an exact error text.
 */
#include "LoopbackServerProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Another process may take the free port before the server binds it: the server, failing to bind,
// must be started again on another port rather than taken for the one that now answers there.
TEST(LoopbackServerProcess, aPortTakenBeforeTheServerBindsItIsLeftForAnother)
{
    const QString lighttpd = QStringLiteral("/usr/sbin/lighttpd");
    if (!QFileInfo(lighttpd).isExecutable())
        GTEST_SKIP() << "no lighttpd";
    QTemporaryDir folder;
    const QString configPath = QDir(folder.path()).filePath(QStringLiteral("lighttpd.conf"));
    QFile page(QDir(folder.path()).filePath(QStringLiteral("index.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("served");
    page.close();

    std::unique_ptr<QTcpServer> intruder;
    QList<int> portsConfigured;
    LoopbackServerProcess server;
    QString error;
    const bool started = server.start(
        lighttpd, {QStringLiteral("-D"), QStringLiteral("-f"), configPath},
        [&](int port, QString*) {
            portsConfigured.append(port);
            // Only the first port is taken: offered 40001 and then 40002, the test holds 40001 and
            // leaves 40002 to lighttpd.
            if (!intruder) {
                intruder = std::make_unique<QTcpServer>();
                intruder->listen(QHostAddress::LocalHost, quint16(port));
            }
            QFile config(configPath);
            // The file is rewritten whole on each call, so it names the port of the current
            // attempt alone.
            if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            config.write(QStringLiteral("server.document-root = \"%1\"\nserver.port = %2\n"
                                        "server.bind = \"127.0.0.1\"\n")
                             .arg(folder.path())
                             .arg(port)
                             .toUtf8());
            // config closes as it leaves scope here, so its text is flushed before start goes on.
            return true;
        },
        &error);

    ASSERT_TRUE(started) << qPrintable(error);
    ASSERT_TRUE(intruder && intruder->isListening());
    ASSERT_GE(portsConfigured.size(), 2);
    EXPECT_NE(server.port(), portsConfigured.first());
    EXPECT_EQ(server.port(), portsConfigured.last());
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(server.port()));
    ASSERT_TRUE(client.waitForConnected(5000));
    client.write("GET /index.html HTTP/1.0\r\n\r\n");
    QByteArray answer;
    // The reply may come in pieces; the loop ends at the page's text, or when nothing more arrives
    // within five seconds or the connection closes.
    while (!answer.contains("served") && client.waitForReadyRead(5000))
        answer += client.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.0 200")) << answer.constData();
    EXPECT_TRUE(answer.contains("served"));
}

TEST(LoopbackServerProcess, aProgramThatCannotRunSaysSo)
{
    LoopbackServerProcess server;
    QString error;
    EXPECT_FALSE(server.start(
        QStringLiteral("/nonexistent/server"), {}, [](int, QString*) { return true; }, &error));
    EXPECT_EQ(error, QStringLiteral("server did not start"));
}
