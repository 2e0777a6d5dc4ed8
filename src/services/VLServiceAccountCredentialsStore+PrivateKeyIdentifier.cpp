#include "Assert.h"
#include "KDURLAdditions.h"
#include "VLSSHAgent.h"
#include "VLServiceAccountCredentialsStore.h"

// The agent's name: a passphrase typed for the agent is the one a connection's git is given.
QString VLServiceAccountCredentialsStore::privateKeyGenericPasswordServiceName()
{
    return QString::fromLatin1(VLSSHKeyPassphraseKeychainService);
}

QString VLServiceAccountCredentialsStore::privateKeyGenericPasswordAccountName(const QUrl& keyFileURL)
{
    VL_PARAMETER_ASSERT(!keyFileURL.isEmpty(), "privateKeyURL");
    return KDNormalizedPath(keyFileURL.toLocalFile());
}
