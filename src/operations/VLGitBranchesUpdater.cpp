#include "VLGitBranchesUpdater.h"

#include "ManagedObjectContext.h"
#include "VLGitBranch.h"
#include "VLGitRepository.h"

#include <QHash>

VLGitBranchesUpdater::VLGitBranchesUpdater(std::shared_ptr<VLGitRepository> repository,
                                           QList<ZODivBranch> gitBranches)
    : m_repository(std::move(repository))
    , m_gitBranches(std::move(gitBranches))
{
}

void VLGitBranchesUpdater::update()
{
    ManagedObjectContext& context = *m_repository->managedObjectContext();
    QList<std::shared_ptr<VLGitBranch>> obsolete = m_repository->allBranches();
    // One map instead of a lookup per branch; the detached-HEAD record has no name to be found by.
    QHash<QString, std::shared_ptr<VLGitBranch>> byFullRefName;
    std::shared_ptr<VLGitBranch> detachedRecord;
    for (const auto& branch : std::as_const(obsolete)) {
        if (!branch->isDetached())
            byFullRefName.insert(branch->fullRefName(), branch);
        else if (!detachedRecord)
            detachedRecord = branch;
    }
    for (const ZODivBranch& gitBranch : m_gitBranches) {
        std::shared_ptr<VLGitBranch> branch;
        if (gitBranch.isDetachedHead()) {
            if (gitBranch.commitHash.isEmpty())
                continue;
            branch = detachedRecord;
            if (!branch) {
                branch = VLGitBranch::detachedHEADBranchRefWithCommitHash(gitBranch.commitHash, context);
                branch->setRepository(m_repository);
            }
        } else {
            branch = byFullRefName.value(gitBranch.fullRefName);
            if (!branch) {
                branch = VLGitBranch::branchWithFullRefName(gitBranch.fullRefName, context);
                branch->setRepository(m_repository);
            }
        }
        updateBranch(*branch, gitBranch);
        noteChanged(*branch);
        obsolete.removeAll(branch);
    }
    for (const auto& branch : std::as_const(obsolete)) {
        m_changeset.addDeletedObject(*branch);
        context.deleteObject(branch);
    }
}

void VLGitBranchesUpdater::updateBranch(VLGitBranch& branch, const ZODivBranch& gitBranch)
{
    const bool commitMoved = branch.commitHash() != gitBranch.commitHash;
    if (commitMoved)
        branch.setCommitHash(gitBranch.commitHash);
    if (branch.ahead() != gitBranch.commitsAhead)
        branch.setAhead(gitBranch.commitsAhead);
    if (branch.behind() != gitBranch.commitsBehind)
        branch.setBehind(gitBranch.commitsBehind);
    if (branch.isHead() != gitBranch.isHead)
        branch.setHead(gitBranch.isHead);
    if (branch.trackedRemoteName() != gitBranch.trackedRemoteName)
        branch.setTrackedRemoteName(gitBranch.trackedRemoteName);
    // Pending(remotes): git-svn bindings come with the SVN remotes; until then a moved branch
    // loses a stale one.
    if (commitMoved && !m_repository->hasSVNRemotes()) {
        if (!branch.trackedSVNRemoteName().isEmpty())
            branch.setTrackedSVNRemoteName({});
        if (branch.trackedSVNRemoteBranch())
            branch.setTrackedSVNRemoteBranch(nullptr);
    }
}

void VLGitBranchesUpdater::noteChanged(const VLGitBranch& branch)
{
    if (branch.isInserted())
        m_changeset.addInsertedObject(branch);
    else if (branch.isUpdated())
        m_changeset.addUpdatedObject(branch);
}
