/*
 * Builds the names under which a remote's settings are kept in git's configuration. One group of
 * functions picks the last part of the name by fetch or push side; the other joins section, remote
 * and that part into a full key path. A caller usually needs both: first the key for the side,
 * then the path.
 */
#include "VLGitConfigKeys.h"

#include "Assert.h"
#include "VLGitRefSpec.h"

namespace {

// Upstream is the push side; any other value gets the fetch side's key.
bool isPush(VLGitRemoteConnectionType side)
{
    return side == VLGitRemoteConnectionType::Upstream;
}

QString sectionPrefix(VLGitRemoteSCMType scmType)
{
    return scmType == VLGitRemoteSCMType::SVN ? QStringLiteral("svn-remote") : QStringLiteral("remote");
}

} // namespace

QString VLGitConfigKeys::URLKey(VLGitRemoteConnectionType side)
{
    return isPush(side) ? QStringLiteral("pushurl") : QStringLiteral("url");
}

QString VLGitConfigKeys::privateKeyPathKey(VLGitRemoteConnectionType side)
{
    return isPush(side) ? QStringLiteral("vlPushPrivateKeyPath") : QStringLiteral("vlPrivateKeyPath");
}

QString VLGitConfigKeys::serviceAccountIdentifierKey(VLGitRemoteConnectionType side)
{
    return isPush(side) ? QStringLiteral("vlPushServiceAccountIdentifier")
                        : QStringLiteral("vlServiceAccountIdentifier");
}

QString VLGitConfigKeys::proxyKey(VLGitRemoteConnectionType side)
{
    return isPush(side) ? QStringLiteral("pushProxy") : QStringLiteral("proxy");
}

QString VLGitConfigKeys::sslVerifyKey(VLGitRemoteConnectionType side)
{
    return isPush(side) ? QStringLiteral("pushSslVerify") : QStringLiteral("sslVerify");
}

// "url" for remote "origin" gives "remote.origin.url", or "svn-remote.origin.url" for SVN. An
// empty key or name would leave a path with a part missing, hence the assertions.
QString VLGitConfigKeys::makeRemoteConfigKeyPathWithKey(const QString& key, const QString& remoteName,
                                                        VLGitRemoteSCMType scmType)
{
    VL_PARAMETER_ASSERT(!key.isEmpty(), "key");
    VL_PARAMETER_ASSERT(!remoteName.isEmpty(), "remoteName");
    return sectionPrefix(scmType) + QLatin1Char('.') + remoteName + QLatin1Char('.') + key;
}

QString VLGitConfigKeys::makeSkipFetchAllConfigKeyPathWithRemoteName(const QString& remoteName,
                                                                     VLGitRemoteSCMType scmType)
{
    return makeRemoteConfigKeyPathWithKey(QStringLiteral("skipFetchAll"), remoteName, scmType);
}

QString VLGitConfigKeys::makeRefSpecConfigKeyPathWithRemoteName(const QString& remoteName,
                                                                VLGitRefSpecType type)
{
    // The type decides the section as well as the key: Fetch and SVNFetch both use "fetch", but
    // under "remote" and "svn-remote".
    switch (type) {
    case VLGitRefSpecType::Fetch:
        return makeRemoteConfigKeyPathWithKey(QStringLiteral("fetch"), remoteName, VLGitRemoteSCMType::Git);
    case VLGitRefSpecType::Push:
        return makeRemoteConfigKeyPathWithKey(QStringLiteral("push"), remoteName, VLGitRemoteSCMType::Git);
    case VLGitRefSpecType::SVNFetch:
        return makeRemoteConfigKeyPathWithKey(QStringLiteral("fetch"), remoteName, VLGitRemoteSCMType::SVN);
    case VLGitRefSpecType::SVNBranches:
        return makeRemoteConfigKeyPathWithKey(QStringLiteral("branches"), remoteName,
                                              VLGitRemoteSCMType::SVN);
    case VLGitRefSpecType::SVNTags:
        return makeRemoteConfigKeyPathWithKey(QStringLiteral("tags"), remoteName, VLGitRemoteSCMType::SVN);
    }
    VL_ASSERT(false, QStringLiteral("Unknown refspec type"));
    // Reached only with a value outside the enumerators above; if the assertion lets execution go
    // on, the caller gets a null string.
    return {};
}
