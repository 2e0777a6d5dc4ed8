/*
 * Brings the stored branch records of a repository in line with the list git returned. update()
 * sorts the records into a map by full ref name, one detached record and surplus ones, then goes
 * through git's list, where a branch takes its record out of the map or gets a new one.
 * updateBranch() copies the values, noteChanged() enters the outcome in the changeset, and records
 * left over are deleted. Branches with a past or present upstream are collected for the work on
 * tracked refs that follows.
 */
#include "VLGitBranchesUpdater.h"

#include "ManagedObjectContext.h"
#include "VLGitBranch.h"
#include "VLGitRepository.h"

VLGitBranchesUpdater::VLGitBranchesUpdater(std::shared_ptr<VLGitRepository> repository,
                                           QList<ZODivBranch> gitBranches)
    : m_repository(std::move(repository))
    , m_gitBranches(std::move(gitBranches))
{
}

bool VLGitBranchesUpdater::update(ErrorPtr* error)
{
    ManagedObjectContext& context = *m_repository->managedObjectContext();
    m_hasSVNRemotes = m_repository->hasSVNRemotes();
    // One fetch of the records; what git no longer lists is what is left unmatched at the end.
    const Predicate ofRepository =
        Predicate::relatedTo(QStringLiteral("repository"), m_repository->objectID());
    const auto fetched = context.execute(FetchRequest(VLGitBranch::entityName(), ofRepository), error);
    // Both reads come before the first change, so when either fails, the records are untouched and
    // nothing has been noted.
    if (!fetched)
        return false;
    // The tracked refs of the branches that had an upstream, in one more read for the trackings
    // that follow; the others have none recorded.
    FetchRequest tracking(VLGitBranch::entityName(),
                          ofRepository && !Predicate::isNull(QStringLiteral("trackedRemoteName")));
    tracking.relationshipKeyPathsForPrefetching = {QStringLiteral("trackedRefs")};
    // Only success matters here: the query is run for its prefetching, and its list of results
    // isn't used.
    if (!context.execute(tracking, error))
        return false;
    QHash<QString, std::shared_ptr<VLGitBranch>> unmatched;
    QList<std::shared_ptr<VLGitBranch>> obsolete;
    std::shared_ptr<VLGitBranch> detachedRecord;
    unmatched.reserve(fetched->size());
    for (const auto& object : *fetched) {
        const auto branch = std::static_pointer_cast<VLGitBranch>(object);
        // A second record of one name, or a second detached one, goes.
        if (branch->isDetached() ? bool(detachedRecord) : unmatched.contains(branch->fullRefName()))
            obsolete.append(branch);
        else if (branch->isDetached())
            detachedRecord = branch;
        else
            unmatched.insert(branch->fullRefName(), branch);
    }
    m_byFullRefName.reserve(m_gitBranches.size());
    bool keepsDetachedRecord = false;
    for (const ZODivBranch& gitBranch : m_gitBranches) {
        std::shared_ptr<VLGitBranch> branch;
        if (gitBranch.isDetachedHead()) {
            // A detached HEAD without a commit gets no record. The flag below then stays false, so
            // a detached record from an earlier run is deleted at the end.
            if (gitBranch.commitHash.isEmpty())
                continue;
            branch = detachedRecord;
            if (!branch) {
                branch = VLGitBranch::detachedHEADBranchRefWithCommitHash(gitBranch.commitHash, context);
                branch->setRepository(m_repository);
            }
            keepsDetachedRecord = true;
        } else {
            // Taking the record out leaves in the map just what git didn't list. An unknown name
            // gives null and leads to a new record.
            branch = unmatched.take(gitBranch.fullRefName);
            if (!branch) {
                branch = VLGitBranch::branchWithFullRefName(gitBranch.fullRefName, context);
                branch->setRepository(m_repository);
            }
            m_byFullRefName.insert(gitBranch.fullRefName, branch);
            // Has to come before updateBranch(), which overwrites the recorded remote name. If the
            // record says origin and git reports none, the pair is still collected and its old
            // tracked refs can be cleared; afterwards both names would be empty.
            if (!branch->trackedRemoteName().isEmpty() || !gitBranch.trackedRemoteName.isEmpty())
                m_branchesWithUpstreams.append({branch, gitBranch});
        }
        updateBranch(*branch, gitBranch);
        // Asked after the update, because the record's state then shows whether a value was set.
        noteChanged(*branch);
    }
    obsolete.append(unmatched.values());
    if (detachedRecord && !keepsDetachedRecord)
        obsolete.append(detachedRecord);
    for (const auto& branch : std::as_const(obsolete)) {
        // Noted before the deletion, while the record is still a live object of the context.
        m_changeset.addDeletedObject(*branch);
        context.deleteObject(branch);
    }
    return true;
}

void VLGitBranchesUpdater::updateBranch(VLGitBranch& branch, const ZODivBranch& gitBranch)
{
    // Remembered now, since after the assignment the hashes are equal and the test further down
    // would see no move.
    const bool commitMoved = branch.commitHash() != gitBranch.commitHash;
    if (commitMoved)
        branch.setCommitHash(gitBranch.commitHash);
    // As with the other values, the setter is called only for a difference, so a record that
    // already matches git isn't marked as updated for nothing.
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
    if (commitMoved && !m_hasSVNRemotes) {
        if (!branch.trackedSVNRemoteName().isEmpty())
            branch.setTrackedSVNRemoteName({});
        if (branch.trackedSVNRemoteBranch())
            branch.setTrackedSVNRemoteBranch(nullptr);
    }
}

void VLGitBranchesUpdater::noteChanged(const VLGitBranch& branch)
{
    // Insertion is tested first: a new record that has just received its values counts as
    // inserted, not as updated too. A record that is neither stays out of the changeset.
    if (branch.isInserted())
        m_changeset.addInsertedObject(branch);
    else if (branch.isUpdated())
        m_changeset.addUpdatedObject(branch);
}
