/*
 * Compares a branch record's tracked refs with the upstream names git reports and applies the
 * differences. updateBranch resolves each name through trackedRecord, then tests the refs recorded
 * before with isStillTracked. A remote's branches are read on first need and kept, so one instance
 * can serve a whole pass over the branches but does not see branches added later to a remote it
 * has read.
 */
#include "VLGitBranchTrackingsUpdater.h"

#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "ZODivConstants.h"

namespace {

// The upstream is a branch of this repository (git's remote ".").
bool isLocalUpstream(const ZODivBranch& gitBranch)
{
    return gitBranch.trackedRemoteName == QLatin1String(ZODivLocalRemoteName);
}

} // namespace

// Holds a reference to the caller's hash, not a copy, so the hash must outlive the updater.
VLGitBranchTrackingsUpdater::VLGitBranchTrackingsUpdater(
    std::shared_ptr<VLGitRepository> repository,
    const QHash<QString, std::shared_ptr<VLGitBranch>>& branchesByFullRefName)
    : m_repository(std::move(repository))
    , m_branchesByFullRefName(branchesByFullRefName)
{
}

bool VLGitBranchTrackingsUpdater::updateBranch(VLGitBranch& branch, const ZODivBranch& gitBranch)
{
    const auto trackedRefs = branch.allTrackedRefs();
    if (gitBranch.trackedRemoteName.isEmpty()) {
        // No upstream configured any more: nothing is recorded.
        for (const auto& ref : trackedRefs)
            branch.removeTrackedRefsObject(ref);
        return !trackedRefs.isEmpty();
    }
    bool changed = false;
    // Appending first: a ref found now passes the test below and stays.
    for (const QString& name : gitBranch.trackedRefNames) {
        const auto ref = trackedRecord(gitBranch, name);
        // A name without a record yields null and is passed over; a ref already recorded is not
        // appended twice.
        if (ref && !trackedRefs.contains(ref)) {
            branch.addTrackedRefsObject(ref);
            changed = true;
        }
    }
    for (const auto& ref : trackedRefs) {
        if (ref->isDeleted()) {
            // Its record went with its remote's: removed without a note.
            branch.removeTrackedRefsObject(ref);
        } else if (!isStillTracked(*ref, gitBranch)) {
            branch.removeTrackedRefsObject(ref);
            changed = true;
        }
    }
    return changed;
}

std::shared_ptr<VLGitRef> VLGitBranchTrackingsUpdater::trackedRecord(const ZODivBranch& gitBranch,
                                                                     const QString& fullRefName)
{
    if (isLocalUpstream(gitBranch))
        return m_branchesByFullRefName.value(fullRefName);
    auto remoteBranches = m_remoteBranches.find(gitBranch.trackedRemoteName);
    if (remoteBranches == m_remoteBranches.end()) {
        // Inserted before the remote is looked up, so a name with no remote keeps an empty hash
        // and is not looked up again.
        remoteBranches = m_remoteBranches.insert(gitBranch.trackedRemoteName, {});
        if (const auto remote = m_repository->remoteForName(gitBranch.trackedRemoteName))
            for (const auto& remoteBranch : remote->allRemoteBranches())
                remoteBranches->insert(remoteBranch->fullRefName(), remoteBranch);
    }
    return remoteBranches->value(fullRefName);
}

bool VLGitBranchTrackingsUpdater::isStillTracked(const VLGitRef& ref, const ZODivBranch& gitBranch)
{
    if (!gitBranch.trackedRefNames.contains(ref.fullRefName()))
        return false;
    if (isLocalUpstream(gitBranch))
        return ref.type() == VLGitRefType::Branch;
    // The right name is not enough: after the upstream's remote changes from origin to backup, a
    // ref still held by origin is dropped.
    const auto* remoteBranch = dynamic_cast<const VLGitRemoteBranch*>(&ref);
    const auto remote = remoteBranch ? remoteBranch->remote() : nullptr;
    return remote && !remote->isDeleted() && remote->name() == gitBranch.trackedRemoteName;
}
