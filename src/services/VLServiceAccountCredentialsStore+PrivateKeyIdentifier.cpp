#include "Assert.h"
#include "KDURLAdditions.h"
#include "VLServiceAccountCredentialsStore.h"

QString VLServiceAccountCredentialsStore::privateKeyGenericPasswordServiceName()
{
    return QStringLiteral("com.kadrano.Velto2.PrivateKey");
}

QString VLServiceAccountCredentialsStore::privateKeyGenericPasswordAccountName(const QUrl& keyFileURL)
{
    VL_PARAMETER_ASSERT(!keyFileURL.isEmpty(), "privateKeyURL");
    return KDNormalizedPath(keyFileURL.toLocalFile());
}
