#include "VLServiceRepositoryRemoteConnection.h"

#include "VLAppErrors.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteURL.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLServiceRepositoryRemoteConnection", source);
}

void setReason(ErrorPtr* error, const QString& reason)
{
    setError(error, VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError,
                                                  {{QString::fromLatin1(ErrorFailureReasonKey), reason}}));
}

} // namespace

std::shared_ptr<VLGitRemoteConnection>
VLServiceRepositoryRemoteConnection::remoteConnectionForServiceRepository(
    const VLServiceRepository& repository, const QString& chosenURLString, ErrorPtr* error)
{
    const auto account = repository.configuredAccount();
    if (!account) {
        setReason(
            error,
            text("No account is configured for the repository \u201c%1\u201d.").arg(repository.fullName()));
        return nullptr;
    }
    // The chosen string only says ssh or https: the URL itself is the repository's.
    const bool overSSH = VLGitRemoteURL(chosenURLString).isSSHProtocol();
    VLGitRemoteURL url(overSSH ? repository.sshURLString()
                               : repository.cloneURL().toString(QUrl::FullyEncoded));
    const bool isNetworkURL = overSSH ? url.isSSHProtocol() : url.isHTTPProtocol();
    if (url.URLString().isEmpty() || url.URLString().startsWith(QLatin1Char('-')) || !url.isValid() ||
        !isNetworkURL) {
        setReason(
            error,
            url.URLString().isEmpty()
                ? text("The repository \u201c%1\u201d has no clone URL of that kind.")
                      .arg(repository.fullName())
                : text("\u201c%1\u201d is no URL a repository can be cloned from.").arg(url.URLString()));
        return nullptr;
    }
    url.setUsername(overSSH ? account->defaultSSHUsername() : account->defaultHTTPUsername());
    auto connection = VLGitRemoteConnection::remoteConnectionWithServiceAccount(url.URLString(), *account);
    connection->allowsOnlyNetworkTransports = true;
    return connection;
}

std::shared_ptr<VLGitRemoteConnection>
VLServiceRepositoryRemoteConnection::defaultRemoteConnectionForServiceRepository(
    const VLServiceRepository& repository, ErrorPtr* error)
{
    const QString chosen = repository.defaultUserCloneURLString();
    if (chosen.isEmpty()) {
        setReason(error, text("The repository \u201c%1\u201d has no clone URL.").arg(repository.fullName()));
        return nullptr;
    }
    return remoteConnectionForServiceRepository(repository, chosen, error);
}
