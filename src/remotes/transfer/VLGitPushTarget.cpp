/*
 * Works out where a branch can be pushed and which destination is preferred.
 * allPushTargetsForBranch builds the list in three passes (remotes with push refspecs, remote
 * branches, tracked local branches), and one flag carried through them keeps a later pass from
 * preferring a target once the choice is settled. The head branch functions are built on that
 * list, and the default target is its first preferred entry. A target's ref then gives the name to
 * push to.
 */
#include "VLGitPushTarget.h"

#include "VLGitBranch.h"
#include "VLGitRefSpec.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"

VLGitPushTarget::VLGitPushTarget(std::shared_ptr<VLGitRemote> remote, std::shared_ptr<VLGitRef> ref,
                                 QString title)
    : m_remote(std::move(remote))
    , m_ref(std::move(ref))
    , m_title(std::move(title))
{
}

QString VLGitPushTarget::fullRefNameAtOrigin(const VLGitRef& ref)
{
    // The type test is what makes the static_cast valid; the cast itself checks nothing.
    if (ref.type() == VLGitRefType::RemoteBranch)
        return static_cast<const VLGitRemoteBranch&>(ref).localFullRefName();
    return ref.fullRefName();
}

bool VLGitPushTarget::branchIsTrackingRef(const VLGitBranch& branch, const VLGitRef& ref)
{
    // Refs are compared by full name, not by pointer, so two objects that stand for the same ref
    // match.
    const QString fullRefName = ref.fullRefName();
    if (const auto svnBranch = branch.trackedSVNRemoteBranch();
        svnBranch && svnBranch->fullRefName() == fullRefName)
        return true;
    for (const auto& tracked : branch.allTrackedRefs())
        if (tracked->fullRefName() == fullRefName)
            return true;
    return false;
}

QList<VLGitPushTarget> VLGitPushTarget::allPushTargetsForBranch(const VLGitRepository& repository,
                                                                const VLGitBranch& branch)
{
    QList<VLGitPushTarget> targets;
    // Set by the first remote target, preferred or not, and by the first preferred target after.
    bool hasPreferred = false;
    // Both names are brought to the same Unicode form before comparing: "é" stored as one code
    // point equals "e" followed by a combining accent.
    const QString trackedRemoteName = branch.trackedRemoteName().normalized(QString::NormalizationForm_C);
    for (const auto& remote : repository.allRemotesSortedByRelevance()) {
        const QStringList pushRefSpecs = remote->allRefSpecStrings(VLGitRefSpecType::Push);
        if (pushRefSpecs.isEmpty())
            continue;
        VLGitPushTarget target(remote, nullptr,
                               QStringLiteral("%1 (%2)").arg(remote->name(), pushRefSpecs.join(u' ')));
        target.m_preferredPushTarget =
            !trackedRemoteName.isEmpty() &&
            remote->name().normalized(QString::NormalizationForm_C) == trackedRemoteName;
        // This is set even if the target is not the preferred one. If a branch tracks "origin" but
        // only "backup" has push refspecs, no target becomes preferred, and the default target is
        // nullopt.
        hasPreferred = true;
        targets.append(std::move(target));
    }
    const bool tracks = branch.isTracking();
    // Git's own answer for a branch with a Git upstream: "simple" refuses an upstream of another
    // name, and pushRemote/pushDefault send it elsewhere. A terminal's `git push` does the same.
    const bool tracksGitRemoteBranch = tracks && !branch.isTrackingSVN() && !branch.isTrackingLocalBranch();
    for (const auto& remoteBranch : repository.allRemoteBranchesSortedByRelevance()) {
        const auto remote = remoteBranch->remote();
        VLGitPushTarget target(remote, remoteBranch, remoteBranch->refName());
        // The first match wins, in order of relevance. A branch "refs/heads/topic" that tracks
        // nothing prefers the first remote branch whose name on its remote is "refs/heads/topic".
        if (!hasPreferred) {
            target.m_preferredPushTarget =
                tracksGitRemoteBranch ? remoteBranch->fullRefName() == branch.pushRefName()
                : tracks              ? branchIsTrackingRef(branch, *remoteBranch)
                                      : remoteBranch->localFullRefName() == branch.fullRefName();
            hasPreferred = target.m_preferredPushTarget;
        }
        // This has to follow the choice above, since it copies its result. It also keeps a rule
        // for the whole list: a preferred target is available.
        if (remote && remote->isSVNRemote())
            target.m_available = target.m_preferredPushTarget;
        targets.append(std::move(target));
    }
    if (tracks) {
        for (const auto& tracked : branch.allTrackedRefs()) {
            if (tracked->type() != VLGitRefType::Branch)
                continue;
            // A null remote stands for the repository itself. If nothing was preferred so far, the
            // first tracked local branch becomes preferred and the ones after it do not.
            VLGitPushTarget target(nullptr, tracked, tracked->refName());
            target.m_preferredPushTarget = !hasPreferred;
            hasPreferred = true;
            targets.append(std::move(target));
        }
    }
    return targets;
}

QList<VLGitPushTarget>
VLGitPushTarget::allPushTargetsForHeadBranchOfRepository(const VLGitRepository& repository)
{
    const auto head = repository.headBranch();
    return head ? allPushTargetsForBranch(repository, *head) : QList<VLGitPushTarget>();
}

std::optional<VLGitPushTarget>
VLGitPushTarget::defaultPushTargetForHeadBranchOfRepository(const VLGitRepository& repository)
{
    for (const VLGitPushTarget& target : allPushTargetsForHeadBranchOfRepository(repository))
        if (target.isPreferredPushTarget())
            return target;
    return std::nullopt;
}

QString VLGitPushTarget::pushRefSpec() const
{
    return m_ref ? fullRefNameAtOrigin(*m_ref) : QString();
}

QVariantMap VLGitPushTarget::dictionaryRepresentation() const
{
    // A target without a remote or ref reports an empty string for it, so all five keys are
    // present.
    return {{QStringLiteral("title"), m_title},
            {QStringLiteral("remote"), m_remote ? m_remote->name() : QString()},
            {QStringLiteral("ref"), m_ref ? m_ref->fullRefName() : QString()},
            {QStringLiteral("preferredPushTarget"), m_preferredPushTarget},
            {QStringLiteral("available"), m_available}};
}
