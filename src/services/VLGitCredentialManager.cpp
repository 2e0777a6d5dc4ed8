#include "VLGitCredentialManager.h"

#include "Assert.h"
#include "GitRunner.h"
#include "ZODivCredentialCommands.h"

#include <QDir>

namespace {

bool isHTTP(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

} // namespace

std::optional<QString> VLGitCredentialManager::passwordForRemoteURL(const QUrl& remoteURL, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!remoteURL.isEmpty(), "remoteURL");
    if (!isHTTP(remoteURL))
        return std::nullopt;
    auto credentials = ZODivCredentialCommands::fill(remoteURL, error);
    return credentials ? std::optional<QString>(credentials->password) : std::nullopt;
}

bool VLGitCredentialManager::storePasswordForRemoteURL(const QString& password, const QUrl& remoteURL,
                                                       ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!remoteURL.isEmpty(), "remoteURL");
    if (!isHTTP(remoteURL) || helperStoresInClearText())
        return true;
    return ZODivCredentialCommands::approve(remoteURL, remoteURL.userName(), password, error);
}

bool VLGitCredentialManager::deleteCredentialsForRemoteURL(const QUrl& remoteURL, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!remoteURL.isEmpty(), "remoteURL");
    if (!isHTTP(remoteURL))
        return true;
    return ZODivCredentialCommands::reject(remoteURL, error);
}

bool VLGitCredentialManager::helperStoresInClearText()
{
    GitRunRequest request;
    // Every helper entry, also those of one URL ("credential.https://host.helper").
    request.arguments = {QStringLiteral("config"), QStringLiteral("--get-regexp"),
                         QStringLiteral("^credential\\..*helper$")};
    request.workingDirectoryPath = QDir::tempPath();
    const GitRunResult result = GitRunner::run(request);
    for (const QByteArray& line : result.standardOutput.split('\n')) {
        const QString helper = QString::fromUtf8(line).section(QLatin1Char(' '), 1).trimmed();
        if (helper == QLatin1String("store") || helper.startsWith(QLatin1String("store ")) ||
            helper.endsWith(QLatin1String("git-credential-store")))
            return true;
    }
    return false;
}
