/*
 * Translates between git's refspec text and a record's stored parts, and maps a refspec type to
 * the relationship keys that link it with its remote. Parsing strips the force sign and splits at
 * the colon; stringValue() puts the parts together again. The two key functions name opposite ends
 * of one relationship, so a type needs a matching entry in both, and remote() finds the owner by
 * trying the keys in turn.
 */
#include "VLGitRefSpec.h"

#include "VLGitRemote.h"

QList<VLGitRefSpecType> VLGitRefSpec::allTypes()
{
    return {VLGitRefSpecType::Fetch, VLGitRefSpecType::Push, VLGitRefSpecType::SVNFetch,
            VLGitRefSpecType::SVNBranches, VLGitRefSpecType::SVNTags};
}

QString VLGitRefSpec::remoteListKey(VLGitRefSpecType type)
{
    switch (type) {
    case VLGitRefSpecType::Fetch:
        return QStringLiteral("fetchRefSpecs");
    case VLGitRefSpecType::Push:
        return QStringLiteral("pushRefSpecs");
    case VLGitRefSpecType::SVNFetch:
        return QStringLiteral("svnTrunkRefSpecs");
    case VLGitRefSpecType::SVNBranches:
        return QStringLiteral("svnBranchRefSpecs");
    case VLGitRefSpecType::SVNTags:
        return QStringLiteral("svnTagRefSpecs");
    }
    return {};
}

QString VLGitRefSpec::remoteKey(VLGitRefSpecType type)
{
    // The fetch and push keys do not follow their list names, unlike the Subversion ones, which
    // are the list name plus "Remote".
    switch (type) {
    case VLGitRefSpecType::Fetch:
        return QStringLiteral("downstreamRemote");
    case VLGitRefSpecType::Push:
        return QStringLiteral("upstreamRemote");
    case VLGitRefSpecType::SVNFetch:
        return QStringLiteral("svnTrunkRefSpecsRemote");
    case VLGitRefSpecType::SVNBranches:
        return QStringLiteral("svnBranchRefSpecsRemote");
    case VLGitRefSpecType::SVNTags:
        return QStringLiteral("svnTagRefSpecsRemote");
    }
    return {};
}

void VLGitRefSpec::setValuesFromRefSpecString(const QString& refSpec)
{
    const bool force = refSpec.startsWith(QLatin1Char('+'));
    setValue(QStringLiteral("allowsNonFastForwards"), force);
    // "+refs/heads/main:refs/remotes/origin/main" loses its "+" and splits into "refs/heads/main"
    // and "refs/remotes/origin/main". Splitting keeps empty parts, so parts[0] exists even for
    // empty text, and ":topic" gives a null source with destination "topic".
    const QStringList parts = refSpec.mid(force ? 1 : 0).split(QLatin1Char(':'));
    setValue(QStringLiteral("localRefName"), parts[0].isEmpty() ? QVariant() : QVariant(parts[0]));
    if (parts.size() > 1)
        setValue(QStringLiteral("remoteRefName"), parts[1].isEmpty() ? QVariant() : QVariant(parts[1]));
}

QString VLGitRefSpec::stringValue() const
{
    return stringValue(allowsNonFastForwards(), localRefName(), remoteRefName());
}

QString VLGitRefSpec::stringValue(bool allowsNonFastForwards, const QString& localRefName,
                                  const QString& remoteRefName)
{
    const QString prefix = allowsNonFastForwards ? QStringLiteral("+") : QString();
    // Without a source the colon must stay: ":topic", which in a push deletes the destination,
    // would otherwise read back as a source named "topic".
    if (localRefName.isEmpty())
        return prefix + QLatin1Char(':') + remoteRefName;
    if (remoteRefName.isEmpty())
        return prefix + localRefName;
    return prefix + localRefName + QLatin1Char(':') + remoteRefName;
}

std::shared_ptr<VLGitRemote> VLGitRefSpec::remote() const
{
    // The record does not say which list it belongs to, so the keys are tried in allTypes() order
    // and the first one that is set wins.
    for (const VLGitRefSpecType type : allTypes())
        if (auto remote = toOneAs<VLGitRemote>(remoteKey(type)))
            return remote;
    return nullptr;
}
