/*
 * Runs a QTcpServer on a thread of its own and joins each client it lets through to one upstream
 * socket. serve() gathers the request's head, checks its credentials, turns the absolute address
 * into a path and then relays bytes both ways without reading them. Server and sockets hang off
 * m_context, so deleting that on its thread ends them all. The two counters are atomic because the
 * test's thread reads them.
 */
#include "LoopbackHTTPProxy.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <future>
#include <memory>

LoopbackHTTPProxy::LoopbackHTTPProxy(QByteArray user, QByteArray password)
    : m_credentials("Basic " + (user + ':' + password).toBase64())
{
    m_thread.start();
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    std::promise<quint16> port;
    // Queued onto the new thread, where the server must be made for its signals to be handled
    // there. The reference to port stays good because the constructor waits for the value below.
    QMetaObject::invokeMethod(m_context, [this, &port] {
        auto* server = new QTcpServer(m_context);
        server->listen(QHostAddress::LocalHost, 0);
        QObject::connect(server, &QTcpServer::newConnection, server, [this, server] {
            while (QTcpSocket* client = server->nextPendingConnection())
                serve(client);
        });
        port.set_value(server->serverPort());
    });
    m_port = port.get_future().get();
}

LoopbackHTTPProxy::~LoopbackHTTPProxy()
{
    // Sockets have to be deleted on their own thread while its event loop still runs, so this
    // blocks until they are gone, and the loop is told to quit after that.
    QMetaObject::invokeMethod(
        m_context, [this] { delete m_context; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QUrl LoopbackHTTPProxy::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

void LoopbackHTTPProxy::serve(QTcpSocket* client)
{
    auto buffer = std::make_shared<QByteArray>();
    // Set once the request's head has gone on; what follows (a body) is relayed as it comes.
    auto upstream = std::make_shared<QTcpSocket*>(nullptr);
    QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, buffer, upstream] {
        if (*upstream) {
            (*upstream)->write(client->readAll());
            return;
        }
        buffer->append(client->readAll());
        // The head may come in several pieces; they are kept until the blank line that ends it.
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        QList<QByteArray> lines = buffer->left(end).split('\n');
        const QList<QByteArray> requestLine = lines.takeFirst().trimmed().split(' ');
        QByteArray authorization;
        QByteArray headers;
        for (const QByteArray& raw : std::as_const(lines)) {
            const QByteArray line = raw.trimmed();
            const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
            if (name == "proxy-authorization")
                authorization = line.mid(line.indexOf(':') + 1).trimmed();
            else if (name != "proxy-connection" && name != "connection")
                headers += line + "\r\n";
        }
        const QUrl target(QString::fromLatin1(requestLine.value(1)));
        if (authorization != m_credentials || requestLine.size() < 3 || !target.isValid()) {
            ++m_refused;
            client->write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                          "Proxy-Authenticate: Basic realm=\"loopback\"\r\n"
                          "Content-Length: 0\r\nConnection: close\r\n\r\n");
            client->disconnectFromHost();
            return;
        }
        ++m_forwarded;
        // A child of the client, so it goes when the client does. What is written to it below
        // waits in the socket until the connection is made.
        auto* server = new QTcpSocket(client);
        *upstream = server;
        server->connectToHost(target.host(), quint16(target.port(80)));
        // The server expects just path and query: with scheme and authority removed, an address
        // ending in /a?b=1 goes on as /a?b=1, and one with no path as /.
        const QByteArray path = target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
        // One request a connection: the server closes after its answer, and so does the proxy.
        server->write(requestLine[0] + ' ' + (path.isEmpty() ? QByteArray("/") : path) + ' ' + requestLine[2] +
                      "\r\n" + headers + "Connection: close\r\n\r\n" + buffer->mid(end + 4));
        buffer->clear();
        QObject::connect(server, &QTcpSocket::readyRead, client, [client, server] { client->write(server->readAll()); });
        QObject::connect(server, &QTcpSocket::disconnected, client, [client, server] {
            client->write(server->readAll());
            client->disconnectFromHost();
        });
        QObject::connect(server, &QTcpSocket::errorOccurred, client, [client](QAbstractSocket::SocketError) {
            client->disconnectFromHost();
        });
    });
}
