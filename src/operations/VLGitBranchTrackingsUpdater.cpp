/*
 * Compares the upstream refs git reports for one branch with those recorded on it. update() first
 * resolves the reported names to records and appends the new ones, then walks the recorded refs
 * and drops those that no longer belong. The kind of upstream steers both halves: a local one is
 * sought among the repository's branches, another one under the remote of the tracked name. The
 * changeset is complete once update() returns.
 */
#include "VLGitBranchTrackingsUpdater.h"

#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "ZODivConstants.h"

VLGitBranchTrackingsUpdater::VLGitBranchTrackingsUpdater(std::shared_ptr<VLGitRepository> repository,
                                                         std::shared_ptr<VLGitBranch> branch,
                                                         ZODivBranch gitBranch)
    : m_repository(std::move(repository))
    , m_branch(std::move(branch))
    , m_gitBranch(std::move(gitBranch))
{
}

bool VLGitBranchTrackingsUpdater::isLocalUpstream() const
{
    return m_gitBranch.trackedRemoteName == QLatin1String(ZODivLocalRemoteName);
}

void VLGitBranchTrackingsUpdater::update()
{
    if (m_gitBranch.trackedRemoteName.isEmpty()) {
        // No upstream configured any more: nothing is recorded.
        m_branch->removeAllTrackedRefs();
        return;
    }
    // Appending first: a ref found now passes the test below and stays.
    for (const QString& name : m_gitBranch.trackedRefNames) {
        // A name without a record gives null and is passed over; no record is created for it here.
        const auto ref = trackedRecord(name);
        if (ref && !m_branch->allTrackedRefs().contains(ref)) {
            m_branch->addTrackedRefsObject(ref);
            m_changeset.addInsertedObject(*ref);
        }
    }
    for (const auto& ref : m_branch->allTrackedRefs()) {
        if (ref->isDeleted()) {
            // Its record went with its remote's: removed without a note.
            m_branch->removeTrackedRefsObject(ref);
        } else if (!isStillTracked(*ref)) {
            m_branch->removeTrackedRefsObject(ref);
            // Only the link from the branch ends here; the ref's own record isn't deleted,
            // although the changeset lists it as a deletion.
            m_changeset.addDeletedObject(*ref);
        }
    }
}

std::shared_ptr<VLGitRef> VLGitBranchTrackingsUpdater::trackedRecord(const QString& fullRefName) const
{
    if (isLocalUpstream())
        return m_repository->branchForFullRefName(fullRefName);
    const auto remote = m_repository->remoteForName(m_gitBranch.trackedRemoteName);
    return remote ? remote->remoteBranchForFullRefName(fullRefName) : nullptr;
}

bool VLGitBranchTrackingsUpdater::isStillTracked(const VLGitRef& ref) const
{
    if (!m_gitBranch.trackedRefNames.contains(ref.fullRefName()))
        return false;
    // A matching name isn't enough, the kind must fit as well. When the upstream changes from one
    // remote to another, a ref of the former remote is dropped even if its full name is still in
    // the list.
    if (isLocalUpstream())
        return ref.type() == VLGitRefType::Branch;
    // A local branch fails this cast and gives null, so it is dropped once the upstream lies on a
    // remote.
    const auto* remoteBranch = dynamic_cast<const VLGitRemoteBranch*>(&ref);
    const auto remote = remoteBranch ? remoteBranch->remote() : nullptr;
    return remote && !remote->isDeleted() && remote->name() == m_gitBranch.trackedRemoteName;
}
