#include "VLServiceOAuthRedirectListener.h"

#include "Assert.h"
#include "KDSocketConnection.h"
#include "KDSocketServer.h"

#include <memory>

namespace {

// A request head larger than this is no redirect of a service.
constexpr qsizetype MaximumRequestSize = 16 * 1024;

QByteArray page(int status, const QString& text)
{
    const QByteArray body =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Velto</title></head><body><p>" +
        text.toHtmlEscaped().toUtf8() + "</p></body></html>";
    return "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Bad Request") +
           "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

VLServiceOAuthRedirectListener::VLServiceOAuthRedirectListener() = default;

VLServiceOAuthRedirectListener::~VLServiceOAuthRedirectListener()
{
    stop();
}

bool VLServiceOAuthRedirectListener::start(Handler handler)
{
    VL_ASSERT_MAIN_THREAD();
    stop();
    m_handler = std::move(handler);
    auto* server = new KDSocketServer;
    if (!server->listenOnLoopback()) {
        delete server;
        return false;
    }
    m_server = server;
    QObject::connect(server, &KDSocketServer::newConnection, server, [this, server] {
        while (KDSocketConnection* socket = server->nextPendingConnection())
            serve(socket);
    });
    return true;
}

void VLServiceOAuthRedirectListener::stop()
{
    if (m_server) {
        m_server->close();
        // Sockets being answered belong to it and go with it, later.
        m_server->deleteLater();
    }
    m_server = nullptr;
}

bool VLServiceOAuthRedirectListener::isListening() const
{
    return m_server && m_server->isListening();
}

QUrl VLServiceOAuthRedirectListener::redirectURI() const
{
    if (!isListening())
        return {};
    return QUrl(
        QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->port()).arg(QLatin1String(CallbackPath)));
}

void VLServiceOAuthRedirectListener::serve(KDSocketConnection* socket)
{
    auto buffer = std::make_shared<QByteArray>();
    // Answered after the listening may have ended: the socket outlives the server.
    socket->setParent(nullptr);
    QObject::connect(socket, &KDSocketConnection::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &KDSocketConnection::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0) {
            if (buffer->size() > MaximumRequestSize)
                socket->abort();
            return;
        }
        const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
        buffer->clear();
        const QUrl target(QString::fromLatin1(requestLine.value(1)), QUrl::StrictMode);
        bool taken = false;
        if (requestLine.value(0) == "GET" && target.isValid() &&
            target.path() == QLatin1String(CallbackPath) && m_handler)
            taken = m_handler(QUrlQuery(target));
        socket->write(
            taken ? page(200, QStringLiteral("Signed in. You can close this page and return to Velto."))
                  : page(400, QStringLiteral("This is not the sign-in Velto is waiting for.")));
        socket->disconnectFromPeer();
        if (taken)
            stop();
    });
}
