#include "VLGitRemoteConnectionDoctor.h"

#include "KDKeychain.h"
#include "VLGitErrors.h"
#include "ZODivError.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// `ssh-add -l` ends with 2 when it cannot reach an agent, 1 when the agent holds no key.
constexpr int SSHAddNoAgentExitStatus = 2;

struct AgentListing {
    bool isRunning = false;
    QByteArray fingerprints;
};

AgentListing agentListing()
{
    QProcess process;
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    process.start(QStringLiteral("ssh-add"),
                  {QStringLiteral("-l"), QStringLiteral("-E"), QStringLiteral("sha256")});
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode() != SSHAddNoAgentExitStatus, process.readAllStandardOutput()};
}

// "256 SHA256:abc... comment (ED25519)" of a public key; empty when it cannot be read.
QByteArray fingerprintOfPublicKey(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("ssh-keygen"), {QStringLiteral("-l"), QStringLiteral("-E"),
                                                 QStringLiteral("sha256"), QStringLiteral("-f"), path});
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    const QList<QByteArray> fields = process.readAllStandardOutput().split(' ');
    return fields.size() > 1 ? fields[1] : QByteArray();
}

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
            // One item answers; none, or several the helper cannot choose between, do not.
            const QString user = connection.credentialsStoreRemoteURL.userName();
            const auto items = KDKeychain::internetItems(connection.credentialsStoreRemoteURL, nullptr);
            qsizetype matching = 0;
            for (const KDKeychain::Item& item : items.value_or(QList<KDKeychain::Item>()))
                matching += user.isEmpty() || item.account == user;
            found = matching == 1;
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
    const AgentListing agent = agentListing();
    if (!agent.isRunning)
        return connectionError(connection, gitError, int(Code::VLGitRemoteConnectionSSHAgentNotRunningError));
    const QString publicKeyPath = keyPath + QStringLiteral(".pub");
    if (!QFileInfo(publicKeyPath).isFile())
        return nullptr;
    const QByteArray fingerprint = fingerprintOfPublicKey(publicKeyPath);
    if (!fingerprint.isEmpty() && !agent.fingerprints.contains(fingerprint))
        return connectionError(connection, gitError,
                               int(Code::VLGitRemoteConnectionPrivateKeyNotLoadedError));
    return nullptr;
}
