/*
 * Turns an account's authentication method into the set of secrets to write, read or delete, and
 * covers two places with it: the keychain, through m_store, and Git's credential helpers, through
 * VLGitCredentialManager. The constructor copies what it needs out of the service, so later calls
 * work from those copies and the credentials passed in. Storing and removing branch on the
 * strategy; reading branches on the method itself, since only the access token method may also
 * look for a refresh token. Keychain failures are reported to the caller, while those of Git's
 * helpers do not affect the result.
 */
#include "VLServiceAccountCredentialsManager.h"

#include "KDKeychain.h"
#include "VLGitCredentialManager.h"
#include "VLService.h"
#include "VLServiceAccount.h"

namespace {

using Method = VLServiceAccountAuthenticationMethod;
using Strategy = VLServiceAccountCredentialsStoreStrategy;

// Taken by value, so the host URL in the manager's list keeps its own user part.
QUrl withUser(QUrl url, const QString& user)
{
    url.setUserName(user);
    return url;
}

using Lookup = std::optional<QString> (VLServiceAccountCredentialsStore::*)(const VLServiceAccountCredentials&,
                                                                           ErrorPtr*) const;

// Domain and code are both compared, because a code number has a meaning only within its domain. A
// null error is no match.
bool isItemNotFound(const ErrorPtr& error)
{
    return error && error->domain() == QLatin1String(KDKeychainErrorDomain) &&
           error->code() == int(KDKeychainErrorCode::ItemNotFound);
}

// A secret read into the credentials; the first keychain error is kept for the caller. The lookup
// runs before its error is read: as arguments of one call, their order would be the compiler's.
void read(const VLServiceAccountCredentialsStore& store, Lookup lookup, VLServiceAccountCredentials& credentials,
          QString& field, ErrorPtr* firstError, bool isOptional = false)
{
    // Each lookup gets an error of its own, so a later failure cannot replace the first one the
    // caller is to see. When nothing is read, the field keeps the value it had.
    ErrorPtr itemError;
    if (const std::optional<QString> secret = (store.*lookup)(credentials, &itemError)) {
        field = *secret;
        return;
    }
    // Only absence is excused for an optional secret; any other keychain failure is still
    // reported.
    if (isOptional && isItemNotFound(itemError))
        return;
    if (firstError && !*firstError)
        *firstError = std::move(itemError);
}

} // namespace

VLServiceAccountCredentialsManager::VLServiceAccountCredentialsManager(const VLService& service)
    : m_serviceType(service.type())
    , m_usesOAuthRefreshTokens(service.usesOAuthRefreshTokens())
    , m_defaultHTTPUsername(service.defaultHTTPUsername())
    , m_httpRemoteHostURLs(service.allHTTPRemoteHostURLs())
{
}

// NTLM counts as a password method, and both token methods share one strategy. Without a method
// the result is Nothing, for which storing and removing succeed without touching the keychain.
Strategy VLServiceAccountCredentialsManager::credentialsStoreStrategyForServiceAccountCredentials(
    const VLServiceAccountCredentials& credentials)
{
    switch (credentials.authenticationMethod) {
    case Method::BasicAuth:
    case Method::NTLM:
        return Strategy::Passwords;
    case Method::PrivateToken:
    case Method::AccessToken:
        return Strategy::Tokens;
    case Method::SSHPassword:
        return Strategy::CustomSSHPassword;
    case Method::SSHPrivateKey:
        return Strategy::CustomSSHPrivateKey;
    case Method::None:
        break;
    }
    return Strategy::Nothing;
}

std::optional<VLServiceAccountCredentials>
VLServiceAccountCredentialsManager::serviceAccountCredentialsForServiceAccount(
    const VLServiceAccount& account, ErrorPtr* error) const
{
    if (!account.isConfigured())
        return std::nullopt;
    // The record supplies the names first; the lookups that follow build the keychain item names
    // from them.
    auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(account);
    readSecretsIntoServiceAccountCredentials(credentials, error);
    return credentials;
}

void VLServiceAccountCredentialsManager::readSecretsIntoServiceAccountCredentials(
    VLServiceAccountCredentials& credentials, ErrorPtr* error) const
{
    using Store = VLServiceAccountCredentialsStore;
    switch (credentials.authenticationMethod) {
    case Method::AccessToken:
        read(m_store, &Store::accessToken, credentials, credentials.accessToken, error);
        // Requests send the access token alone; a service may give no refresh token at all.
        if (m_usesOAuthRefreshTokens)
            read(m_store, &Store::refreshToken, credentials, credentials.refreshToken, error, true);
        break;
    case Method::PrivateToken:
        read(m_store, &Store::accessToken, credentials, credentials.accessToken, error);
        break;
    case Method::BasicAuth:
    case Method::SSHPassword:
    case Method::NTLM:
        // An SSH password is stored with the service API URL as its remote URL. That gives the
        // same keychain item apiPassword looks up, so this read finds it.
        read(m_store, &Store::apiPassword, credentials, credentials.password, error);
        break;
    case Method::SSHPrivateKey:
    case Method::None:
        break;
    }
}

bool VLServiceAccountCredentialsManager::storeServiceAccountCredentials(
    const VLServiceAccountCredentials& credentials, ErrorPtr* error) const
{
    switch (credentialsStoreStrategyForServiceAccountCredentials(credentials)) {
    case Strategy::Passwords:
        return storePasswords(credentials, error);
    case Strategy::Tokens:
        return storeTokens(credentials, error);
    case Strategy::CustomSSHPassword:
        return m_store.createOrUpdateGitRemotePassword(credentials.serviceAPIURL, credentials, error);
    case Strategy::CustomSSHPrivateKey: // the key's passphrase is kept when the key is loaded
    case Strategy::Nothing:
        break;
    }
    return true;
}

bool VLServiceAccountCredentialsManager::storePasswords(const VLServiceAccountCredentials& credentials,
                                                        ErrorPtr* error) const
{
    // A custom server has no API: its password is only git's.
    if (m_serviceType != VLServiceType::Custom && !m_store.createOrUpdateAPIPassword(credentials, error))
        return false;
    // The keychain write decides the result, and the first host that fails ends the loop; hosts
    // handled before it keep their new password.
    for (const QUrl& host : m_httpRemoteHostURLs) {
        const QUrl url = withUser(host, credentials.username);
        VLGitCredentialManager::deleteCredentialsForRemoteURL(url, nullptr);
        VLGitCredentialManager::storePasswordForRemoteURL(credentials.password, url, nullptr);
        if (!m_store.createOrUpdateGitRemotePassword(host, credentials, error))
            return false;
    }
    return true;
}

QUrl VLServiceAccountCredentialsManager::tokenHostURL(const QUrl& hostURL,
                                                      const VLServiceAccountCredentials& credentials) const
{
    // The service's default user wins over the account's own. With a default of "oauth2" and the
    // user "jane" the host URL gets oauth2; with an empty default it gets jane. Storing and
    // removing must both build the URL here, or a removal would miss the entry that was written.
    return withUser(hostURL, m_defaultHTTPUsername.isEmpty() ? credentials.username : m_defaultHTTPUsername);
}

bool VLServiceAccountCredentialsManager::storeTokens(const VLServiceAccountCredentials& credentials,
                                                     ErrorPtr* error) const
{
    if (!m_store.createOrUpdateAccessToken(credentials, error))
        return false;
    // An empty refresh token is passed over rather than written, so an item filed earlier stays as
    // it is.
    if (m_usesOAuthRefreshTokens && !credentials.refreshToken.isEmpty() &&
        !m_store.createOrUpdateRefreshToken(credentials, error))
        return false;
    for (const QUrl& host : m_httpRemoteHostURLs) {
        const QUrl url = tokenHostURL(host, credentials);
        VLGitCredentialManager::deleteCredentialsForRemoteURL(url, nullptr);
        // A token meant for HTTP goes to Git as the password of the URL's user. Otherwise a
        // password given beside the token is filed; with neither, the deletion above leaves the
        // host without an entry.
        if (credentials.usesAccessTokenForHTTPRemoteURLs) {
            VLGitCredentialManager::storePasswordForRemoteURL(credentials.accessToken, url, nullptr);
        } else if (!credentials.password.isEmpty()) {
            if (!m_store.createOrUpdateGitRemotePassword(host, credentials, error))
                return false;
            VLGitCredentialManager::storePasswordForRemoteURL(credentials.password, url, nullptr);
        }
    }
    return true;
}

bool VLServiceAccountCredentialsManager::removeServiceAccountCredentials(
    const VLServiceAccountCredentials& credentials, ErrorPtr* error) const
{
    bool removed = true;
    switch (credentialsStoreStrategyForServiceAccountCredentials(credentials)) {
    case Strategy::Passwords:
        if (m_serviceType != VLServiceType::Custom)
            removed = m_store.removeAPIPassword(credentials, error);
        for (const QUrl& host : m_httpRemoteHostURLs) {
            VLGitCredentialManager::deleteCredentialsForRemoteURL(withUser(host, credentials.username),
                                                                  nullptr);
            // The removal is the left operand, so it runs for each host even after an earlier one
            // failed. With the operands swapped, one failure would skip the remaining hosts.
            removed = m_store.removeGitRemotePassword(host, credentials, error) && removed;
        }
        break;
    case Strategy::Tokens:
        removed = m_store.removeTokens(credentials, error);
        for (const QUrl& host : m_httpRemoteHostURLs) {
            VLGitCredentialManager::deleteCredentialsForRemoteURL(tokenHostURL(host, credentials), nullptr);
            // A token account can have password items too, because storeTokens files one per host
            // when the token is not used for HTTP.
            removed = m_store.removeGitRemotePassword(host, credentials, error) && removed;
        }
        break;
    case Strategy::CustomSSHPassword:
        removed = m_store.removeGitRemotePassword(credentials.serviceAPIURL, credentials, error);
        break;
    case Strategy::CustomSSHPrivateKey:
    case Strategy::Nothing:
        break;
    }
    return removed;
}
