/*
 * Keeps a local branch's state as keyed values and relations of a managed record and derives the
 * tracking and git-flow answers from them at each call. A bound SVN remote branch takes precedence
 * over the tracked refs of the base class. The git-flow questions go through the repository
 * relation to its configuration and compare short ref names, so a branch without a repository or a
 * configuration answers no to each of them.
 */
#include "VLGitBranch.h"

#include "ManagedObjectContext.h"
#include "VLGitFlowConfig.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"

std::shared_ptr<VLGitBranch> VLGitBranch::branchWithFullRefName(const QString& fullRefName,
                                                                ManagedObjectContext& context)
{
    auto branch = context.insert<VLGitBranch>();
    branch->setFullRefName(fullRefName);
    return branch;
}

std::shared_ptr<VLGitBranch> VLGitBranch::detachedHEADBranchRefWithCommitHash(const QString& commitHash,
                                                                              ManagedObjectContext& context)
{
    // The full ref name is left unset, which is what makes isDetached() answer true.
    auto branch = context.insert<VLGitBranch>();
    branch->setCommitHash(commitHash);
    return branch;
}

void VLGitBranch::awakeFromInsert()
{
    // This is the type isTrackingLocalBranch() looks for on a tracked ref to tell a local upstream
    // from a remote one.
    setType(VLGitRefType::Branch);
}

std::shared_ptr<VLGitRepository> VLGitBranch::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}

QVariantMap VLGitBranch::dictionaryRepresentation() const
{
    // Tracked refs go in by name, so the report holds plain strings instead of records.
    QStringList trackedRefs;
    for (const auto& ref : allTrackedRefs())
        trackedRefs.append(ref->fullRefName());
    return {
        {QStringLiteral("fullRefName"), fullRefName()},
        {QStringLiteral("commitHash"), commitHash()},
        {QStringLiteral("trackedRefs"), trackedRefs},
        {QStringLiteral("head"), isHead()},
        {QStringLiteral("ahead"), ahead()},
        {QStringLiteral("behind"), behind()},
        {QStringLiteral("detached"), isDetached()},
        {QStringLiteral("orphaned"), isOrphaned()},
        {QStringLiteral("tracking"), isTracking()},
        {QStringLiteral("trackingLocalBranch"), isTrackingLocalBranch()},
        {QStringLiteral("trackingSVN"), isTrackingSVN()},
        {QStringLiteral("trackedRemoteName"), trackedRemoteName()},
        {QStringLiteral("trackedSVNRemoteName"), trackedSVNRemoteName()},
    };
}

void VLGitBranch::setRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    setToOne(QStringLiteral("repository"), repository);
}

std::shared_ptr<VLGitFlowConfig> VLGitBranch::enabledGitFlowConfig() const
{
    const auto repository = this->repository();
    return repository ? repository->gitFlowConfig() : nullptr;
}

// Takes the getter of one prefix, so that the feature, hotfix and release questions share one
// check.
bool VLGitBranch::hasGitFlowPrefix(QString (VLGitFlowConfig::*prefixOfKind)() const) const
{
    const auto config = enabledGitFlowConfig();
    if (!config)
        return false;
    const QString prefix = (config.get()->*prefixOfKind)();
    // With the prefix "feature/" the name "feature/login" matches. The empty test is needed
    // because every string starts with the empty one: without it an unset prefix would claim each
    // branch.
    return !prefix.isEmpty() && refName().startsWith(prefix);
}

void VLGitBranch::setTrackedRemoteName(const QString& name)
{
    // An empty name is stored as an invalid QVariant, not as an empty string, which leaves one
    // stored form for "no remote".
    setValue(QStringLiteral("trackedRemoteName"), name.isEmpty() ? QVariant() : QVariant(name));
}

void VLGitBranch::setTrackedSVNRemoteName(const QString& name)
{
    setValue(QStringLiteral("trackedSVNRemoteName"), name.isEmpty() ? QVariant() : QVariant(name));
}

std::shared_ptr<VLGitRemoteBranch> VLGitBranch::trackedSVNRemoteBranch() const
{
    return toOneAs<VLGitRemoteBranch>(QStringLiteral("trackedSVNRemoteBranch"));
}

void VLGitBranch::setTrackedSVNRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch)
{
    setToOne(QStringLiteral("trackedSVNRemoteBranch"), remoteBranch);
}

std::shared_ptr<VLGitRef> VLGitBranch::trackedRef() const
{
    if (auto svnBranch = trackedSVNRemoteBranch())
        return svnBranch;
    // The qualified name is essential: a plain trackedRef() would call this method again without
    // end.
    return VLGitRef::trackedRef();
}

bool VLGitBranch::isTrackingLocalBranch() const
{
    // Tracked refs may exist beside an SVN binding; they do not count while it lasts.
    if (isTrackingSVN())
        return false;
    const auto ref = VLGitRef::trackedRef();
    return ref && ref->type() == VLGitRefType::Branch;
}

bool VLGitBranch::isGitFlowMasterBranch() const
{
    const auto config = enabledGitFlowConfig();
    // Without the empty test, an unset master name would equal the short name of a branch that has
    // none.
    return config && !config->masterBranch().isEmpty() && config->masterBranch() == refName();
}

bool VLGitBranch::isGitFlowDevelopBranch() const
{
    const auto config = enabledGitFlowConfig();
    return config && !config->developBranch().isEmpty() && config->developBranch() == refName();
}

bool VLGitBranch::isGitFlowFeatureBranch() const
{
    return hasGitFlowPrefix(&VLGitFlowConfig::featureBranchPrefix);
}

bool VLGitBranch::isGitFlowHotfixBranch() const
{
    return hasGitFlowPrefix(&VLGitFlowConfig::hotfixBranchPrefix);
}

bool VLGitBranch::isGitFlowReleaseBranch() const
{
    return hasGitFlowPrefix(&VLGitFlowConfig::releaseBranchPrefix);
}

// Tries the prefixes in the order feature, hotfix, release and cuts off the first that matches:
// with the prefix "release/", "release/1.2" gives "1.2". The dereference relies on
// hasGitFlowPrefix() having just found a configuration.
QString VLGitBranch::gitFlowRefName() const
{
    for (auto prefixOfKind : {&VLGitFlowConfig::featureBranchPrefix, &VLGitFlowConfig::hotfixBranchPrefix,
                              &VLGitFlowConfig::releaseBranchPrefix})
        if (hasGitFlowPrefix(prefixOfKind))
            return refName().mid((enabledGitFlowConfig().get()->*prefixOfKind)().size());
    return {};
}
