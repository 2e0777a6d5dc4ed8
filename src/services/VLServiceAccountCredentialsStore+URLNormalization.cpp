#include "Assert.h"
#include "KDKeychain.h"
#include "VLServiceAccountCredentialsStore.h"

QUrl VLServiceAccountCredentialsStore::credentialsStoreURL(const QUrl& serviceHostURL,
                                                           const QString& username)
{
    VL_PARAMETER_ASSERT(!serviceHostURL.isEmpty(), "serviceHostURL");
    VL_PARAMETER_ASSERT(!username.isNull(), "username");
    QUrl url = serviceHostURL;
    if (url.scheme() == QLatin1String("svn+ssh"))
        url.setScheme(QStringLiteral("ssh"));
    // The keychain's own normal form, the one the askpass helper looks up; the user travels
    // beside it as the item's account.
    QUrl normal(KDKeychain::normalizedServerURL(url));
    normal.setUserName(username);
    return normal;
}
