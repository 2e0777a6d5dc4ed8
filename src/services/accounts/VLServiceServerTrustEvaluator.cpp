#include "VLServiceServerTrustEvaluator.h"

#include "Assert.h"
#include "HostingAPIClient.h"
#include "VLServiceErrors.h"

#include <QCryptographicHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>
#include <memory>

namespace {

constexpr int TimeoutMilliseconds = 15000;

} // namespace

void VLServiceServerTrustEvaluator::fetchServerPublicKey(const QUrl& serverURL, Completion completion)
{
    VL_ASSERT_MAIN_THREAD();
    auto* socket = new QSslSocket;
    // Only the certificate is read: no request is sent over this connection.
    socket->setPeerVerifyMode(QSslSocket::QueryPeer);
    auto finished = std::make_shared<bool>(false);
    const auto finish = [socket, finished, completion](const QByteArray& key, const QString& reason) {
        if (std::exchange(*finished, true))
            return;
        socket->abort();
        socket->deleteLater();
        if (!key.isEmpty()) {
            completion(key, nullptr);
            return;
        }
        completion(QByteArray(),
                   VLServiceErrors::serviceErrorWithCode(VLServiceErrorCode::VLServiceServerTrustError,
                                                         {{ErrorFailureReasonKey, reason}}));
    };
    QObject::connect(socket, &QSslSocket::encrypted, socket, [socket, finish] {
        const QByteArray der = socket->peerCertificate().publicKey().toDer();
        finish(der.isEmpty() ? QByteArray() : QCryptographicHash::hash(der, QCryptographicHash::Sha256),
               QObject::tr("The server's certificate has no readable public key."));
    });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, socket,
                     [socket, finish] { finish(QByteArray(), socket->errorString()); });
    QTimer::singleShot(TimeoutMilliseconds, socket,
                       [finish] { finish(QByteArray(), QObject::tr("The server did not answer.")); });
    socket->connectToHostEncrypted(serverURL.host(), quint16(serverURL.port(443)));
}

QByteArray VLServiceServerTrustEvaluator::serverTrustExceptionCookie(const QUrl& serverURL,
                                                                     const QByteArray& publicKeySHA256)
{
    return HostingAPIClient::serverTrustExceptionCookie(serverURL.host(), serverURL.port(443),
                                                        publicKeySHA256);
}
