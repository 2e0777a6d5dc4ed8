/*
 * Answers HTTP requests from a thread of its own through a handler the test supplies. A connection
 * goes to serve(), which collects bytes until head and body are whole, records the request, calls
 * the handler and passes the reply to answer(), at once or after a delay. The handler therefore
 * runs on the server's thread, and whatever it shares with the test needs its own guarding.
 * Recorded requests are shared under m_mutex, the settings as atomics.
 */
#include "LoopbackHTTPServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <future>
#include <gtest/gtest.h>

namespace {

// Has openssl write a fresh key and certificate into the folder and reads them back, waiting up to
// 60 seconds. A failing openssl is reported as a test failure, and the function still returns a
// configuration.
QSslConfiguration selfSignedConfiguration(const QString& folder)
{
    const QString keyPath = folder + QStringLiteral("/key.pem");
    const QString certificatePath = folder + QStringLiteral("/certificate.pem");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), keyPath,
                   QStringLiteral("-out"), certificatePath});
    openssl.waitForFinished(60000);
    EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    QFile keyFile(keyPath);
    QFile certificateFile(certificatePath);
    keyFile.open(QIODevice::ReadOnly);
    certificateFile.open(QIODevice::ReadOnly);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
    configuration.setLocalCertificate(QSslCertificate(certificateFile.readAll()));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

} // namespace

QByteArray LoopbackHTTPServer::Request::header(const QByteArray& name) const
{
    // Splitting at the line feed leaves a carriage return on the lines, which trimming takes off.
    // The first colon alone divides name from value, so "Host: a:80" gives "a:80".
    for (const QByteArray& line : headers.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

LoopbackHTTPServer::LoopbackHTTPServer(Handler handler, Scheme scheme)
    : m_handler(std::move(handler))
    , m_scheme(scheme)
{
    // Made before the thread starts, so the server's thread finds the configuration ready.
    if (m_scheme == Scheme::HTTPS)
        m_sslConfiguration = selfSignedConfiguration(m_certificateFolder.path());
    m_thread.start();
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    std::promise<quint16> port;
    QMetaObject::invokeMethod(m_context, [this, &port] {
        QTcpServer* server = nullptr;
        if (m_scheme == Scheme::HTTPS) {
            auto* sslServer = new QSslServer(m_context);
            sslServer->setSslConfiguration(m_sslConfiguration);
            server = sslServer;
        } else {
            server = new QTcpServer(m_context);
        }
        server->listen(QHostAddress::LocalHost, 0);
        const auto serveAll = [this, server] {
            // One signal may stand for several connections, and either signal may find them
            // already taken, so each call empties the queue.
            while (QTcpSocket* socket = server->nextPendingConnection())
                serve(socket);
        };
        // A TLS server hands a connection over once its handshake is done, by the second signal.
        QObject::connect(server, &QTcpServer::newConnection, server, serveAll);
        QObject::connect(server, &QTcpServer::pendingConnectionAvailable, server, serveAll);
        port.set_value(server->serverPort());
    });
    m_port = port.get_future().get();
}

LoopbackHTTPServer::~LoopbackHTTPServer()
{
    // Deletes the server and its sockets on their own thread and blocks until that is done, so no
    // handler runs while the members it uses are destroyed.
    QMetaObject::invokeMethod(
        m_context, [this] { delete m_context; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QUrl LoopbackHTTPServer::url() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2")
                    .arg(m_scheme == Scheme::HTTPS ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(m_port));
}

QList<LoopbackHTTPServer::Request> LoopbackHTTPServer::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

QByteArray LoopbackHTTPServer::publicKeySHA256() const
{
    if (m_scheme != Scheme::HTTPS)
        return {};
    return QCryptographicHash::hash(m_sslConfiguration.localCertificate().publicKey().toDer(),
                                    QCryptographicHash::Sha256);
}

void LoopbackHTTPServer::serve(QTcpSocket* socket)
{
    auto buffer = std::make_shared<QByteArray>();
    // Numbered before the check below, so a connection closed on arrival uses up a number too.
    const int connection = ++m_connections;
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (m_closesConnectionsOnArrival) {
        socket->close();
        return;
    }
    const auto readRequest = [this, socket, buffer, connection] {
        buffer->append(socket->readAll());
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer->left(end);
        const qsizetype lineEnd = head.indexOf("\r\n");
        const QList<QByteArray> requestLine = head.left(lineEnd < 0 ? head.size() : lineEnd).split(' ');
        Request request{requestLine.value(0),
                        requestLine.value(1),
                        lineEnd < 0 ? QByteArray() : head.mid(lineEnd + 2),
                        {},
                        connection};
        // For "POST /a HTTP/1.1" with the one header "Content-Length: 2" and the body "hi", end is
        // 16 + 2 + 17 = 35, and the request is whole at 35 + 4 + 2 = 41 bytes. Without the header
        // the length is 0 and the body empty.
        const qsizetype length = request.header("Content-Length").toLongLong();
        // Too little of the body so far: the buffer is left as it is, and the head is parsed
        // afresh when more arrives.
        if (buffer->size() < end + 4 + length)
            return;
        request.body = buffer->mid(end + 4, length);
        buffer->remove(0, end + 4 + length);
        {
            // The lock covers just the append, so the handler may call requests() itself, and
            // finds this request already in the list, even one it leaves unanswered.
            const std::lock_guard lock(m_mutex);
            m_requests.append(request);
        }
        const Reply reply = m_handler(request);
        if (reply.silent)
            return;
        // The socket is the timer's context: if it is deleted first, the delayed answer is dropped
        // with it.
        if (const int delay = m_answerDelay; delay > 0)
            QTimer::singleShot(delay, socket, [this, socket, reply] { answer(socket, reply); });
        else
            answer(socket, reply);
    };
    QObject::connect(socket, &QTcpSocket::readyRead, socket, readRequest);
    // A request may have arrived with the handshake, before the socket was handed over.
    if (socket->bytesAvailable())
        readRequest();
}

LoopbackHTTPServer::Reply LoopbackHTTPServer::Reply::lost(Loss loss) const
{
    Reply reply = *this;
    switch (loss) {
    case Loss::None:
        break;
    case Loss::Dropped:
        reply.closesWithoutAnswer = true;
        break;
    case Loss::CutShort:
        // answer() takes Content-Length from the shortened body, so a 10-byte body arrives as a
        // complete answer of 5 bytes: the loss shows in the content, not in the transfer.
        reply.body.truncate(reply.body.size() / 2);
        break;
    case Loss::NotJSON:
        if (!reply.body.isEmpty()) {
            reply.body = "<html><body>Thank you.</body></html>";
            reply.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "text/html"));
        }
        break;
    }
    return reply;
}

void LoopbackHTTPServer::answer(QTcpSocket* socket, const Reply& reply)
{
    if (reply.closesWithoutAnswer) {
        socket->disconnectFromHost();
        return;
    }
    QByteArray headers;
    bool typed = false;
    for (const auto& [name, value] : reply.headers) {
        typed = typed || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
        headers += name + ": " + value + "\r\n";
    }
    if (!typed)
        headers += "Content-Type: application/json\r\n";
    // Read once, so the header and the close below agree even if the test's thread changes the
    // setting in between.
    const bool keepsOpen = m_keepsConnectionsOpen;
    socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + " Reply\r\n" + headers +
                  "Content-Length: " + QByteArray::number(reply.body.size()) +
                  (keepsOpen ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n") + reply.body);
    // Sent now, as a server does: left in the socket's buffer, the answer would wait until this
    // thread's event loop turned again, after the next connection's request had been answered.
    socket->flush();
    m_lastAnswerTime = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    if (!keepsOpen)
        socket->disconnectFromHost();
}
