/*
 * Puts a scheme check, and for storing a helper check, in front of the credential commands. A
 * remote that is not http(s) never reaches them.
 */
#include "VLGitCredentialManager.h"

#include "Assert.h"
#include "ZODivCredentialCommands.h"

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
    // No value can mean a failed fill or a scheme that is skipped; error is passed on only for the
    // former.
    auto credentials = ZODivCredentialCommands::fill(remoteURL, error);
    return credentials ? std::optional<QString>(credentials->password) : std::nullopt;
}

bool VLGitCredentialManager::storePasswordForRemoteURL(const QString& password, const QUrl& remoteURL,
                                                       ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!remoteURL.isEmpty(), "remoteURL");
    // Skipping counts as success, so a caller sees no failure when nothing was stored.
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

// Matches the bare name, the name with arguments such as "store --file x", and a path ending in
// "git-credential-store". The space in "store " keeps longer names that merely begin with "store"
// from matching.
bool VLGitCredentialManager::helperStoresInClearText()
{
    for (QString helper : ZODivCredentialCommands::configuredHelpers(nullptr).value_or(QStringList())) {
        helper = helper.trimmed();
        if (helper == QLatin1String("store") || helper.startsWith(QLatin1String("store ")) ||
            helper.endsWith(QLatin1String("git-credential-store")))
            return true;
    }
    return false;
}
