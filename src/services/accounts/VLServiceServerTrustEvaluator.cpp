/*
 * Obtains a server's public key through the network library, reduces it to a SHA-256 digest and
 * builds the exception cookie for such a digest. The two methods read host and port from the URL
 * in the same way, so key and cookie refer to the same endpoint. The completion receives either a
 * digest and a null error, or an empty digest and an error.
 */
#include "VLServiceServerTrustEvaluator.h"

#include "Assert.h"
#include "HostingAPIClient.h"
#include "KDNetworkLibrary.h"
#include "VLServiceErrors.h"

#include <QCoreApplication>
#include <QCryptographicHash>

namespace {

constexpr std::chrono::milliseconds Timeout{15000};

} // namespace

void VLServiceServerTrustEvaluator::fetchServerPublicKey(const QUrl& serverURL, Completion completion)
{
    VL_ASSERT_MAIN_THREAD();
    // Holds its own copy of the completion, so it can still run after this method has returned.
    const auto fail = [completion](const QString& reason) {
        completion(QByteArray(),
                   VLServiceErrors::serviceErrorWithCode(VLServiceErrorCode::VLServiceServerTrustError,
                                                         {{ErrorFailureReasonKey, reason}}));
    };
    QString failure;
    KDNetworkLibrary* library = KDNetworkLibrary::shared(&failure);
    if (!library) {
        // Queued on the event loop, so the caller is not called back from inside its own call.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [fail, failure] { fail(failure); },
                                  Qt::QueuedConnection);
        return;
    }
    // port(443) gives the port in the URL, say 8443, or 443 when the URL names none.
    library->fetchServerPublicKey(serverURL.host(), quint16(serverURL.port(443)), Timeout,
                                  [completion, fail](const QByteArray& publicKey, const QString& reason) {
                                      // An empty key is the sign of failure; the reason is used
                                      // only then.
                                      if (publicKey.isEmpty())
                                          fail(reason);
                                      else
                                          completion(QCryptographicHash::hash(publicKey, QCryptographicHash::Sha256),
                                                     nullptr);
                                  });
}

QByteArray VLServiceServerTrustEvaluator::serverTrustExceptionCookie(const QUrl& serverURL,
                                                                     const QByteArray& publicKeySHA256)
{
    return HostingAPIClient::serverTrustExceptionCookie(serverURL.host(), serverURL.port(443),
                                                        publicKeySHA256);
}
