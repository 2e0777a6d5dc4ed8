/*
 * Writes, reads and removes an account's secrets as keychain items, with no state of its own. Each
 * write builds the item's name, checks name and secret, and then hands the secret to KDKeychain as
 * UTF-8; reads and removals build the name the same way but skip those checks. Password and token
 * names are derived from the credentials, so a lookup or removal must be given the same URL,
 * account name and user name as the write was.
 */
#include "VLServiceAccountCredentialsStore.h"

#include "KDKeychain.h"
#include "VLAppErrors.h"
#include "VLServiceAccountCredentials.h"

namespace {

// An absent item stays nullopt and so remains distinct from an item whose secret is empty.
std::optional<QString> text(const std::optional<QByteArray>& secret)
{
    return secret ? std::optional<QString>(QString::fromUtf8(*secret)) : std::nullopt;
}

bool setInternet(const QString& secret, const QUrl& keychainURL, ErrorPtr* error)
{
    // The user name is read back from the URL, where credentialsStoreURL put it, so the item's
    // account and its URL agree. Both checks come before the keychain call: a refused value leaves
    // an existing item unchanged.
    if (!VLServiceAccountCredentialsStore::validateName(keychainURL.userName(), error) ||
        !VLServiceAccountCredentialsStore::validateSecret(secret, error))
        return false;
    return KDKeychain::setInternetPassword(secret.toUtf8(), keychainURL, keychainURL.userName(), error);
}

bool setGeneric(const QString& secret, const QString& service, const QString& account, ErrorPtr* error)
{
    // The account is the user name for tokens and the key file's path for passphrases, so a
    // control character in a path is refused as well.
    if (!VLServiceAccountCredentialsStore::validateName(account, error) ||
        !VLServiceAccountCredentialsStore::validateSecret(secret, error))
        return false;
    return KDKeychain::setGenericPassword(secret.toUtf8(), service, account, error);
}

} // namespace

bool VLServiceAccountCredentialsStore::validateName(const QString& name, ErrorPtr* error)
{
    // Other_Control is the Unicode category Cc, which takes in tab, line feed, NUL and DEL. An
    // empty name has no character to reject and passes.
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control) {
            setError(error, VLAppErrors::appValidationErrorWithMessage(
                                QStringLiteral("The user name contains a control character.")));
            return false;
        }
    return true;
}

bool VLServiceAccountCredentialsStore::validateSecret(const QString& secret, ErrorPtr* error)
{
    // Narrower than the check on names: a tab, for instance, is allowed in a secret.
    if (secret.contains(QLatin1Char('\n')) || secret.contains(QLatin1Char('\r')) ||
        secret.contains(QChar(u'\0'))) {
        setError(error, VLAppErrors::appValidationErrorWithMessage(QStringLiteral(
                            "The password or token contains a line break or a NUL character.")));
        return false;
    }
    return true;
}

bool VLServiceAccountCredentialsStore::createOrUpdateAPIPassword(
    const VLServiceAccountCredentials& credentials, ErrorPtr* error) const
{
    return setInternet(credentials.password,
                       credentialsStoreURL(credentials.serviceAPIURL, credentials.username), error);
}

std::optional<QString>
VLServiceAccountCredentialsStore::apiPassword(const VLServiceAccountCredentials& credentials,
                                              ErrorPtr* error) const
{
    const QUrl url = credentialsStoreURL(credentials.serviceAPIURL, credentials.username);
    return text(KDKeychain::internetPassword(url, url.userName(), error));
}

bool VLServiceAccountCredentialsStore::createOrUpdateGitRemotePassword(
    const QUrl& remoteURL, const VLServiceAccountCredentials& credentials, ErrorPtr* error) const
{
    // The password comes from the credentials but the host from the argument, so one account can
    // have an item per remote host. A remote URL whose keychain form equals that of the service
    // API URL names the same item as the API password.
    return setInternet(credentials.password, credentialsStoreURL(remoteURL, credentials.username), error);
}

std::optional<QString> VLServiceAccountCredentialsStore::gitRemotePassword(
    const QUrl& remoteURL, const VLServiceAccountCredentials& credentials, ErrorPtr* error) const
{
    const QUrl url = credentialsStoreURL(remoteURL, credentials.username);
    return text(KDKeychain::internetPassword(url, url.userName(), error));
}

bool VLServiceAccountCredentialsStore::createOrUpdateAccessToken(
    const VLServiceAccountCredentials& credentials, ErrorPtr* error) const
{
    return setGeneric(credentials.accessToken, accessTokenIdentifier(credentials), tokenAccount(credentials),
                      error);
}

bool VLServiceAccountCredentialsStore::createOrUpdateRefreshToken(
    const VLServiceAccountCredentials& credentials, ErrorPtr* error) const
{
    return setGeneric(credentials.refreshToken, refreshTokenIdentifier(credentials),
                      tokenAccount(credentials), error);
}

std::optional<QString>
VLServiceAccountCredentialsStore::accessToken(const VLServiceAccountCredentials& credentials,
                                              ErrorPtr* error) const
{
    // Service and account come from the same two naming functions the write uses. Credentials
    // whose user name was changed in between would look for a different item.
    return text(
        KDKeychain::genericPassword(accessTokenIdentifier(credentials), tokenAccount(credentials), error));
}

std::optional<QString>
VLServiceAccountCredentialsStore::refreshToken(const VLServiceAccountCredentials& credentials,
                                               ErrorPtr* error) const
{
    return text(
        KDKeychain::genericPassword(refreshTokenIdentifier(credentials), tokenAccount(credentials), error));
}

bool VLServiceAccountCredentialsStore::createOrUpdatePasswordForPrivateKey(const QString& passphrase,
                                                                           const QUrl& keyFileURL,
                                                                           ErrorPtr* error) const
{
    // No account credentials take part: the key file's path alone tells one passphrase from
    // another, so accounts that use the same key share its item.
    return setGeneric(passphrase, privateKeyGenericPasswordServiceName(),
                      privateKeyGenericPasswordAccountName(keyFileURL), error);
}

bool VLServiceAccountCredentialsStore::removeAPIPassword(const VLServiceAccountCredentials& credentials,
                                                         ErrorPtr* error) const
{
    const QUrl url = credentialsStoreURL(credentials.serviceAPIURL, credentials.username);
    return KDKeychain::removeInternetPassword(url, url.userName(), error);
}

bool VLServiceAccountCredentialsStore::removeGitRemotePassword(const QUrl& remoteURL,
                                                               const VLServiceAccountCredentials& credentials,
                                                               ErrorPtr* error) const
{
    const QUrl url = credentialsStoreURL(remoteURL, credentials.username);
    return KDKeychain::removeInternetPassword(url, url.userName(), error);
}

bool VLServiceAccountCredentialsStore::removeTokens(const VLServiceAccountCredentials& credentials,
                                                    ErrorPtr* error) const
{
    // The refresh token is tried only after the access token's removal succeeded. An account that
    // never had a refresh token passes too, since removing a missing item counts as success.
    return KDKeychain::removeGenericPassword(accessTokenIdentifier(credentials), tokenAccount(credentials),
                                             error) &&
           KDKeychain::removeGenericPassword(refreshTokenIdentifier(credentials), tokenAccount(credentials),
                                             error);
}
