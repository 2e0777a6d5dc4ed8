/*
 * Copies a fetched profile into the stored account and returns the names of the values that
 * changed, with web addresses checked before they are stored.
 */
#include "VLServiceAccountUpdater.h"

#include "VLServiceAccount.h"
#include "VLServiceAccountAdapter.h"

bool VLServiceAccountUpdater::isValidWebURL(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

QStringList VLServiceAccountUpdater::updateServiceAccount(VLServiceAccount& account,
                                                          const VLServiceAccountAdapter& fetched)
{
    // An empty fetched ID never clears the stored one.
    if (const QString id = fetched.serviceAccountID(); !id.isEmpty() && id != account.accountID())
        account.setAccountID(id);
    account.setSlug(fetched.serviceAccountSlug());
    account.setFullName(fetched.serviceAccountFullName());
    account.setEmail(fetched.serviceAccountEmail());
    const QUrl avatar = fetched.serviceAccountAvatarURL();
    // An address that fails the check clears the stored one.
    account.setAvatarURL(isValidWebURL(avatar) ? avatar : QUrl());
    const QUrl web = fetched.serviceAccountWebURL();
    account.setWebURL(isValidWebURL(web) ? web : QUrl());
    account.setValid(true);
    account.setOffline(false);
    // Without changes the update date stays as it was and the list is empty.
    if (!account.hasChanges())
        return {};
    account.setLastAccountUpdateDate(QDateTime::currentDateTimeUtc());
    return account.changedValues().keys();
}
