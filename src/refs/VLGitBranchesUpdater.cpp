/*
 * Brings the stored branch records in line with the branches git reported. setChangedRefNames may
 * narrow the work and has to come before update, which fetches the records, matches them by full
 * ref name, inserts the missing ones, writes differing values and deletes what git no longer
 * lists. Along the way it fills the changeset and sets aside the branches with upstreams, whose
 * tracked refs it leaves to a later step. keptListing is separate from that run: it packs a branch
 * list into bytes.
 */
#include "VLGitBranchesUpdater.h"

#include "ManagedObjectContext.h"
#include "VLGitBranch.h"
#include "VLGitKeptRefListing.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"

namespace {

// Writes seven bits per byte, lowest first, with the high bit set on all bytes but the last: 300
// becomes 0xAC 0x02. The loop body runs before the test, so zero still takes one byte.
void appendNumber(QByteArray& values, quint64 number)
{
    do {
        values.append(char((number & 0x7f) | (number > 0x7f ? 0x80 : 0)));
        number >>= 7;
    } while (number);
}

} // namespace

VLGitBranchesUpdater::VLGitBranchesUpdater(std::shared_ptr<VLGitRepository> repository,
                                           QList<ZODivBranch> gitBranches)
    : m_repository(std::move(repository))
    , m_gitBranches(std::move(gitBranches))
{
}

QByteArray VLGitBranchesUpdater::keptListing(const QList<ZODivBranch>& gitBranches)
{
    QByteArray listing;
    listing.reserve(gitBranches.size() * 64);
    QByteArray values;
    for (const ZODivBranch& gitBranch : gitBranches) {
        values.clear();
        VLGitKeptRefListing::appendObjectName(values, gitBranch.commitHash);
        values.append(gitBranch.isHead ? '1' : '0');
        appendNumber(values, gitBranch.commitsAhead);
        appendNumber(values, gitBranch.commitsBehind);
        values.append(gitBranch.trackedRemoteName.toUtf8());
        for (const QString& name : gitBranch.trackedRefNames) {
            // Git allows no control characters in ref names, so these separator bytes cannot be
            // part of one.
            values.append('\0');
            values.append(name.toUtf8());
        }
        // Written even without tracked names, so the push ref that follows cannot be taken for one
        // of them.
        values.append('\2');
        values.append(gitBranch.pushRefName.toUtf8());
        if (!gitBranch.trackedSVNRemoteName.isEmpty()) {
            values.append('\1');
            values.append(gitBranch.trackedSVNRemoteName.toUtf8());
            values.append('\0');
            values.append(gitBranch.trackedSVNRefName.toUtf8());
        }
        VLGitKeptRefListing::appendEntry(listing, gitBranch.fullRefName, values);
    }
    return listing;
}

void VLGitBranchesUpdater::setChangedRefNames(QSet<QString> changedRefNames)
{
    // An empty name among the changes stands for a full update: the set is cleared, and update
    // reads an empty set as no restriction.
    if (changedRefNames.contains(QString())) {
        m_refNamesToUpdate.clear();
        return;
    }
    // A branch whose upstream came or went needs its tracked refs brought in line, and a branch
    // updated needs the records of the local branches it tracks.
    QSet<QString> names = changedRefNames;
    // With refs/remotes/origin/main changed, a local branch that tracks it is added too.
    for (const ZODivBranch& gitBranch : m_gitBranches)
        for (const QString& name : gitBranch.trackedRefNames)
            if (changedRefNames.contains(name))
                names.insert(gitBranch.fullRefName);
    m_refNamesToUpdate = names;
    // Tests names, not the set being filled, so this goes one step only: if topic tracks dev and
    // dev tracks main, a change to topic adds dev but not main.
    for (const ZODivBranch& gitBranch : m_gitBranches)
        if (names.contains(gitBranch.fullRefName))
            for (const QString& name : gitBranch.trackedRefNames)
                m_refNamesToUpdate.insert(name);
}

bool VLGitBranchesUpdater::update(ErrorPtr* error)
{
    ManagedObjectContext& context = *m_repository->managedObjectContext();
    m_hasSVNRemotes = m_repository->hasSVNRemotes();
    const Predicate ofRepository =
        Predicate::relatedTo(QStringLiteral("repository"), m_repository->objectID());
    // One fetch of the records (of each part of the names); what git no longer lists is what is
    // left unmatched at the end.
    QList<std::shared_ptr<ManagedObject>> fetched;
    // All reads happen before the first record is changed, so a failure here returns with records
    // and changeset untouched. A record that no scope matches is not fetched and so cannot be
    // mistaken for a deleted branch.
    for (const Predicate& scope :
         VLGitKeptRefListing::predicatesForRefNames(ofRepository, m_refNamesToUpdate)) {
        const auto records = context.execute(FetchRequest(VLGitBranch::entityName(), scope), error);
        if (!records)
            return false;
        fetched.append(*records);
        // The tracked refs of the branches that had an upstream, in one more read for the
        // trackings that follow; the others have none recorded.
        FetchRequest tracking(VLGitBranch::entityName(),
                              scope && !Predicate::isNull(QStringLiteral("trackedRemoteName")));
        tracking.relationshipKeyPathsForPrefetching = {QStringLiteral("trackedRefs")};
        if (!context.execute(tracking, error))
            return false;
    }
    QHash<QString, std::shared_ptr<VLGitBranch>> unmatched;
    QList<std::shared_ptr<VLGitBranch>> obsolete;
    std::shared_ptr<VLGitBranch> detachedRecord;
    unmatched.reserve(fetched.size());
    for (const auto& object : std::as_const(fetched)) {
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
        // A branch outside the set would find no fetched record below and be given a second one.
        if (!m_refNamesToUpdate.isEmpty() && !m_refNamesToUpdate.contains(gitBranch.fullRefName))
            continue;
        std::shared_ptr<VLGitBranch> branch;
        if (gitBranch.isDetachedHead()) {
            // Without a commit there is nothing to record; a detached record fetched earlier then
            // counts as obsolete.
            if (gitBranch.commitHash.isEmpty())
                continue;
            // The one detached record is reused whatever its commit, so moving a detached HEAD is
            // an update, not a deletion and an insertion.
            branch = detachedRecord;
            if (!branch) {
                branch = VLGitBranch::detachedHEADBranchRefWithCommitHash(gitBranch.commitHash, context);
                branch->setRepository(m_repository);
            }
            keepsDetachedRecord = true;
        } else {
            // Taking the record out is what leaves only the vanished branches in unmatched.
            branch = unmatched.take(gitBranch.fullRefName);
            if (!branch) {
                branch = VLGitBranch::branchWithFullRefName(gitBranch.fullRefName, context);
                branch->setRepository(m_repository);
            }
            m_byFullRefName.insert(gitBranch.fullRefName, branch);
            // Has to run before updateBranch overwrites the recorded remote name: a branch that
            // just lost its upstream is known only by the old value, and its tracked refs still
            // need removing.
            if (!branch->trackedRemoteName().isEmpty() || !gitBranch.trackedRemoteName.isEmpty())
                m_branchesWithUpstreams.append({branch, gitBranch});
        }
        updateBranch(*branch, gitBranch);
        noteChanged(*branch);
    }
    obsolete.append(unmatched.values());
    if (detachedRecord && !keepsDetachedRecord)
        obsolete.append(detachedRecord);
    for (const auto& branch : std::as_const(obsolete)) {
        // Noted while the record still exists, before the context deletes it.
        m_changeset.addDeletedObject(*branch);
        context.deleteObject(branch);
    }
    return true;
}

// Calls a setter only where the value differs, because noteChanged afterwards goes by the record's
// own inserted and updated state.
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
    if (branch.isUpstreamGone() != gitBranch.isUpstreamGone)
        branch.setUpstreamGone(gitBranch.isUpstreamGone);
    if (branch.pushRefName() != gitBranch.pushRefName)
        branch.setPushRefName(gitBranch.pushRefName);
    updateSVNBinding(branch, gitBranch);
}

// The branch follows the git-svn remote ref its history came from. A remote the records do not
// know yet (the remotes reload after the branches) leaves the binding as it was.
void VLGitBranchesUpdater::updateSVNBinding(VLGitBranch& branch, const ZODivBranch& gitBranch)
{
    // With no SVN remotes in the repository the reported name counts as empty, which clears both
    // the stored name and the binding.
    const QString remoteName = m_hasSVNRemotes ? gitBranch.trackedSVNRemoteName : QString();
    if (branch.trackedSVNRemoteName() != remoteName)
        branch.setTrackedSVNRemoteName(remoteName);
    if (remoteName.isEmpty()) {
        if (branch.trackedSVNRemoteBranch())
            branch.setTrackedSVNRemoteBranch(nullptr);
        return;
    }
    // The new name is already stored at this point; only the link to the remote branch waits for a
    // later update.
    const auto remote = m_repository->remoteForName(remoteName);
    if (!remote)
        return;
    const auto remoteBranch = remote->remoteBranchForFullRefName(gitBranch.trackedSVNRefName);
    const auto bound = branch.trackedSVNRemoteBranch();
    // Compared by full ref name, so a binding to the same ref is not written again. When the
    // remote is known but lacks the ref, the binding is cleared.
    if (remoteBranch && (!bound || bound->fullRefName() != remoteBranch->fullRefName()))
        branch.setTrackedSVNRemoteBranch(remoteBranch);
    else if (!remoteBranch && bound)
        branch.setTrackedSVNRemoteBranch(nullptr);
}

void VLGitBranchesUpdater::noteChanged(const VLGitBranch& branch)
{
    // Insertion is tested first, so a new record whose values were just set is listed once, as
    // inserted. An unchanged record is not listed.
    if (branch.isInserted())
        m_changeset.addInsertedObject(branch);
    else if (branch.isUpdated())
        m_changeset.addUpdatedObject(branch);
}
