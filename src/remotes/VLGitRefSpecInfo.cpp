/*
 * Copies refspec values from a record, or reads them from text split at the colon.
 */
#include "VLGitRefSpecInfo.h"

#include "VLGitRefSpec.h"

VLGitRefSpecInfo VLGitRefSpecInfo::refSpecInfoWithRefSpec(const VLGitRefSpec& refSpec)
{
    return {refSpec.allowsNonFastForwards(), refSpec.localRefName(), refSpec.remoteRefName(),
            refSpec.stringValue()};
}

VLGitRefSpecInfo VLGitRefSpecInfo::refSpecInfoWithString(const QString& refSpec)
{
    const bool force = refSpec.startsWith(QLatin1Char('+'));
    // `+a:b` gives force, a and b; `a` leaves the remote side empty. split() returns at least one
    // part, so parts[0] exists.
    const QStringList parts = refSpec.mid(force ? 1 : 0).split(QLatin1Char(':'));
    const QString local = parts[0];
    const QString remote = parts.size() > 1 ? parts[1] : QString();
    return {force, local, remote, VLGitRefSpec::stringValue(force, local, remote)};
}
