/*
 * Derives short names and relevance ranks from ref names, and keeps a ref's names and tracking
 * links in the managed object's keyed values. Storing a full name also stores the short name cut
 * from it, which revision() later prefers over the commit hash. Reading, adding and removing
 * upstreams work on the "trackedRefs" relationship, whose first member serves as the upstream.
 */
#include "VLGitRef.h"

#include "ZODivConstants.h"
#include "ZODivRef.h"

QStringList VLGitRef::developmentBranchRefNames()
{
    return {QStringLiteral("next"), QStringLiteral("dev"), QStringLiteral("develop"),
            QStringLiteral("development")};
}

bool VLGitRef::isValidRefName(const QString& refName)
{
    return !refName.isEmpty() && ZODivRef::isValidRefName(refName);
}

int VLGitRef::relevanceRankOfRefName(const QString& refName)
{
    // The comparisons are exact and case-sensitive, so "Dev" ranks 3 while "dev" ranks 2. Lower
    // ranks sort first.
    if (refName == QLatin1String(ZODivMainBranchName))
        return 0;
    if (refName == QLatin1String(ZODivMasterBranchName))
        return 1;
    if (developmentBranchRefNames().contains(refName))
        return 2;
    return 3;
}

QString VLGitRef::refNameFromFullRefName(const QString& fullRefName, VLGitRefType type)
{
    QLatin1String prefix;
    switch (type) {
    case VLGitRefType::Branch:
        prefix = QLatin1String("refs/heads/");
        break;
    case VLGitRefType::Tag:
        prefix = QLatin1String("refs/tags/");
        break;
    case VLGitRefType::RemoteBranch:
        prefix = QLatin1String("refs/remotes/");
        break;
    case VLGitRefType::Stash:
        return fullRefName;
    }
    // A name outside the type's namespace comes back whole: "refs/tags/v1" gives "v1" for a tag
    // but stays unchanged for a branch.
    return fullRefName.startsWith(prefix) ? fullRefName.mid(prefix.size()) : fullRefName;
}

void VLGitRef::setFullRefName(const QString& fullRefName)
{
    // An empty name is stored as a null value, not as an empty string; the short name below
    // follows the same rule.
    setValue(QStringLiteral("fullRefName"), fullRefName.isEmpty() ? QVariant() : QVariant(fullRefName));
    // Reads the type at this moment, so the type must be set before the full name; a later type
    // change does not recompute the short name.
    const QString refName = refNameFromFullRefName(fullRefName, type());
    setValue(QStringLiteral("refName"), refName.isEmpty() ? QVariant() : QVariant(refName));
}

QString VLGitRef::revision() const
{
    const QString name = refName();
    return name.isEmpty() ? commitHash() : name;
}

QList<std::shared_ptr<VLGitRef>> VLGitRef::allTrackedRefs() const
{
    // A deleted record reports no refs and its relationship is not read, which also makes
    // trackedRef() null and removeAllTrackedRefs() a no-op.
    return isDeleted() ? QList<std::shared_ptr<VLGitRef>>()
                       : toManyAs<VLGitRef>(QStringLiteral("trackedRefs"));
}

QList<std::shared_ptr<VLGitRef>> VLGitRef::allTrackingRefs() const
{
    return isDeleted() ? QList<std::shared_ptr<VLGitRef>>()
                       : toManyAs<VLGitRef>(QStringLiteral("trackingRefs"));
}

std::shared_ptr<VLGitRef> VLGitRef::trackedRef() const
{
    const auto refs = allTrackedRefs();
    return refs.isEmpty() ? nullptr : refs.first();
}

void VLGitRef::addTrackedRefsObject(const std::shared_ptr<VLGitRef>& ref)
{
    addToMany(QStringLiteral("trackedRefs"), ref);
}

void VLGitRef::removeTrackedRefsObject(const std::shared_ptr<VLGitRef>& ref)
{
    removeFromMany(QStringLiteral("trackedRefs"), ref);
}

void VLGitRef::removeAllTrackedRefs()
{
    // The loop runs over the list returned by value, so removing members does not disturb the
    // iteration.
    for (const auto& ref : allTrackedRefs())
        removeTrackedRefsObject(ref);
}
