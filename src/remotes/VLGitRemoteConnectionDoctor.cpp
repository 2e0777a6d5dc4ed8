#include "VLGitRemoteConnectionDoctor.h"

#include "KDKeychain.h"
#include "VLGitErrors.h"
#include "VLSSHAgent.h"
#include "VLSSHKeyFingerprinter.h"
#include "ZODivError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace {

// What git printed, kept by the Git layer's error under the mapped one.
QString gitOutputOfError(ErrorPtr error)
{
    for (; error; error = error->underlyingError()) {
        const QVariant output = error->userInfo().value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey));
        if (output.isValid())
            return output.toString();
    }
    return {};
}

} // namespace

bool VLGitRemoteConnectionDoctor::validateGitRemoteConnectionError(const ErrorPtr& error)
{
    return error && error->domain() == QLatin1String(VLGitErrorDomain) &&
           (error->code() == int(VLGitErrorCode::VLGitRemoteConnectionError) ||
            error->code() == int(VLGitErrorCode::VLGitRemoteAuthenticationError));
}

ErrorPtr VLGitRemoteConnectionDoctor::connectionError(const VLGitRemoteConnection& connection,
                                                      const ErrorPtr& gitError, int code)
{
    QVariantMap userInfo = gitError->userInfo();
    userInfo.remove(QString::fromLatin1(ErrorDescriptionKey));
    userInfo.remove(QString::fromLatin1(ErrorFailureReasonKey));
    userInfo.remove(QString::fromLatin1(ErrorRecoverySuggestionKey));
    userInfo.insert(QString::fromLatin1(ErrorUnderlyingErrorKey), QVariant::fromValue(gitError));
    if (!connection.remoteURL.isEmpty())
        userInfo.insert(QString::fromLatin1(VLGitRemoteConnectionURLErrorKey), connection.remoteURL);
    if (connection.privateSSHKeyFileURL.isLocalFile())
        userInfo.insert(QString::fromLatin1(VLGitRemoteConnectionPrivateKeyFilePathErrorKey),
                        connection.privateSSHKeyFileURL.toLocalFile());
    return VLGitErrors::appGitErrorWithCode(code, userInfo);
}

ErrorPtr
VLGitRemoteConnectionDoctor::diagnosedErrorWithRemoteConnection(const VLGitRemoteConnection& connection,
                                                                const ErrorPtr& gitError,
                                                                const QMap<QString, QString>& environment)
{
    if (!validateGitRemoteConnectionError(gitError))
        return nullptr;
    using Code = VLGitErrorCode;
    // A proxy that wants a login it did not get, or refused the one it got (HTTP 407, curl's words
    // for a request and for an https tunnel): the server was never asked, and neither its URL nor
    // its login is what to check.
    if (const QString output = gitOutputOfError(gitError);
        output.contains(QLatin1String("returned error: 407")) ||
        output.contains(QLatin1String("Received HTTP code 407 from proxy"))) {
        const ErrorPtr refused = connectionError(connection, gitError, int(Code::VLGitRemoteConnectionError));
        QVariantMap userInfo = refused->userInfo();
        userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                        QCoreApplication::translate(
                            "VLGitRemoteConnectionDoctor",
                            "Unable to connect to the remote repository: the proxy refused to pass the "
                            "connection on without a valid login (HTTP 407), so the server was never asked. "
                            "Check the user and password of the proxy set for the remote (or Git's "
                            "http.proxy)."));
        return Error::make(refused->domain(), refused->code(), userInfo);
    }
    // Only a connection of a hosting service needs its account; a plain URL has none to configure.
    if (connection.serviceType != 0 && connection.serviceAccountIdentifier.isEmpty())
        return connectionError(connection, gitError, int(Code::VLGitRemoteConnectionNotConfiguredError));
    if (connection.isAuthenticationMethodPassword() ||
        connection.isAuthenticationMethodServiceAPIAccessToken()) {
        // Only when nothing answered git: a wrong password keeps git's "Authentication failed".
        if (!gitOutputOfError(gitError).contains(QLatin1String("could not read")))
            return nullptr;
        bool found = false;
        if (connection.isAuthenticationMethodServiceAPIAccessToken()) {
            // The token is kept under its own account, not the URL's user.
            found = KDKeychain::genericPassword(connection.credentialsStoreTokenIdentifier,
                                                connection.credentialsStoreTokenAccount, nullptr)
                        .has_value();
        } else if (connection.credentialsStoreRemoteURL.isValid()) {
            // The item of the URL's user answers; a URL naming none takes the server's login the
            // askpass helper answers with.
            const QString user = connection.credentialsStoreRemoteURL.userName();
            const QList<KDKeychain::Item> items =
                KDKeychain::internetItems(connection.credentialsStoreRemoteURL, nullptr)
                    .value_or(QList<KDKeychain::Item>());
            if (user.isEmpty())
                found = KDKeychain::firstStoredItem(items).has_value();
            else
                found = std::count_if(items.cbegin(), items.cend(), [&user](const KDKeychain::Item& item) {
                            return item.account == user;
                        }) == 1;
        }
        return found ? nullptr
                     : connectionError(connection, gitError,
                                       int(Code::VLGitRemoteConnectionKeychainItemNotFoundError));
    }
    // A key matters only when the server refused the credentials: a refused host key, a host that
    // cannot be reached keep git's error.
    if (!connection.isAuthenticationMethodSSHPrivateKey() ||
        gitError->code() != int(Code::VLGitRemoteAuthenticationError))
        return nullptr;
    const QString keyPath = connection.privateSSHKeyFileURL.toLocalFile();
    if (keyPath.isEmpty() || environment.value(QStringLiteral("VELTO_PRIVATE_KEY_PATH")) != keyPath)
        return connectionError(connection, gitError,
                               int(Code::VLGitRemoteConnectionPrivateKeyNotConfiguredError));
    if (!QFileInfo(keyPath).isFile())
        return connectionError(connection, gitError, int(Code::VLGitRemoteConnectionPrivateKeyNotFoundError));
    const std::optional<QStringList> loadedKeys =
        VLSSHAgent().loadedKeyFingerprints(nullptr, VLSSHAgent::FingerprintHash::SHA256);
    if (!loadedKeys)
        return connectionError(connection, gitError, int(Code::VLGitRemoteConnectionSSHAgentNotRunningError));
    const QString publicKeyPath = keyPath + QStringLiteral(".pub");
    if (!QFileInfo(publicKeyPath).isFile())
        return nullptr;
    const std::optional<QString> fingerprint =
        VLSSHKeyFingerprinter::fingerprintOfPublicKeyFile(publicKeyPath);
    if (fingerprint && !loadedKeys->contains(*fingerprint))
        return connectionError(connection, gitError,
                               int(Code::VLGitRemoteConnectionPrivateKeyNotLoadedError));
    return nullptr;
}
