/*
 * Downloads and server key lookups run on Qt's event loop and report through a completion, with
 * either a result or a reason. The object behind each, a reply or a socket, holds that completion
 * and is deleted after it has reported. Reachability comes from one process-wide backend, and an
 * empty optional means that it could not be loaded.
 */
#include "KDQtNetworkLibrary.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>
#include <memory>

// C linkage keeps the exported name unmangled, so that it can be looked up as written. The one
// instance is made on the first call and is not the caller's to delete.
extern "C" Q_DECL_EXPORT KDNetworkLibrary* veltoNetworkLibrary()
{
    static KDQtNetworkLibrary library;
    return &library;
}

namespace {

// Loading a backend starts a bus connection; one that failed is not tried again.
QNetworkInformation* networkInformation()
{
    static const bool loaded =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    return loaded ? QNetworkInformation::instance() : nullptr;
}

} // namespace

QNetworkAccessManager* KDQtNetworkLibrary::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(QCoreApplication::instance());
    return m_network;
}

void KDQtNetworkLibrary::download(const QUrl& url, qint64 maximumSize, std::chrono::milliseconds timeout,
                                  DownloadCompletion completion)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // This limits the silence between transfers, not the whole download: a slow answer that keeps
    // arriving is not cut off.
    request.setTransferTimeout(int(timeout.count()));
    QNetworkReply* reply = network()->get(request);
    // Shared by both handlers. It is set before abort(), which ends the reply with a cancellation
    // error of its own; the finished handler looks at the flag first and so names the size as the
    // reason.
    auto isTooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, maximumSize, isTooLarge](qint64 received, qint64 total) {
                         // The total is -1 when the server announces no length, and then the
                         // received count alone decides. With a limit of 1000, an announced 5000
                         // stops the download at its first progress signal.
                         if (received > maximumSize || total > maximumSize) {
                             *isTooLarge = true;
                             reply->abort();
                         }
                     });
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, maximumSize, isTooLarge, completion = std::move(completion)] {
                         reply->deleteLater();
                         if (*isTooLarge)
                             completion({}, QObject::tr("The answer is larger than %1 bytes.").arg(maximumSize));
                         else if (reply->error() != QNetworkReply::NoError)
                             completion({}, reply->errorString());
                         else
                             completion(reply->read(maximumSize), QString());
                     });
}

void KDQtNetworkLibrary::fetchServerPublicKey(const QString& host, quint16 port, std::chrono::milliseconds timeout,
                                              PublicKeyCompletion completion)
{
    auto* socket = new QSslSocket;
    // Only the certificate is read: no request is sent over this connection.
    socket->setPeerVerifyMode(QSslSocket::QueryPeer);
    auto finished = std::make_shared<bool>(false);
    // Success, error and timeout all end here and the first one wins: the flag is set before
    // abort(), so a signal that follows cannot complete a second time.
    const auto finish = [socket, finished, completion = std::move(completion)](const QByteArray& key,
                                                                               const QString& reason) {
        if (std::exchange(*finished, true))
            return;
        socket->abort();
        socket->deleteLater();
        completion(key, key.isEmpty() ? reason : QString());
    };
    QObject::connect(socket, &QSslSocket::encrypted, socket, [socket, finish] {
        finish(socket->peerCertificate().publicKey().toDer(),
               QObject::tr("The server's certificate has no readable public key."));
    });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, socket,
                     [socket, finish] { finish(QByteArray(), socket->errorString()); });
    QTimer::singleShot(timeout, socket, [finish] { finish(QByteArray(), QObject::tr("The server did not answer.")); });
    socket->connectToHostEncrypted(host, port);
}

std::optional<bool> KDQtNetworkLibrary::isReachable()
{
    const QNetworkInformation* information = networkInformation();
    if (!information)
        return std::nullopt;
    // Unknown, Local and Site count as reachable too; only Disconnected gives false.
    return information->reachability() != QNetworkInformation::Reachability::Disconnected;
}

std::optional<bool> KDQtNetworkLibrary::followReachability(QObject* context, ReachabilityHandler handler)
{
    QNetworkInformation* information = networkInformation();
    if (!information)
        return std::nullopt;
    // The handler hears later changes only, the current state being the return value. A change
    // from Local to Online calls it with true again.
    QObject::connect(information, &QNetworkInformation::reachabilityChanged, context,
                     [handler = std::move(handler)](QNetworkInformation::Reachability reachability) {
                         handler(reachability != QNetworkInformation::Reachability::Disconnected);
                     });
    return information->reachability() != QNetworkInformation::Reachability::Disconnected;
}
