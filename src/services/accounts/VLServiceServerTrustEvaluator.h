#pragma once

#include "Error.h"

#include <QByteArray>
#include <QUrl>
#include <functional>

// Reads the public key a server shows over TLS, whether or not anybody vouches for its
// certificate, so that the user can trust that one key (and no other) on that host and port.
// Main thread; the completion is called once, on the main thread.
class VLServiceServerTrustEvaluator {
public:
    // The SHA-256 of the DER public key (SubjectPublicKeyInfo), or why it could not be read.
    using Completion = std::function<void(const QByteArray& publicKeySHA256, const ErrorPtr& error)>;

    static void fetchServerPublicKey(const QUrl& serverURL, Completion completion);
    // The trust exception of that key for the server's host and port.
    static QByteArray serverTrustExceptionCookie(const QUrl& serverURL, const QByteArray& publicKeySHA256);
};
