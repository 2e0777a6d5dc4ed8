/*
 * Works out, in a chain of asynchronous history queries, what a force push would add to and drop
 * from a destination ref, then turns lease and counts into one status for the delegate.
 * updateStatus runs the chain in a fixed order: head commit, ahead hashes, behind commits, then
 * the behind commits without a copy in the branch. Every callback hops to the main queue before
 * touching members, so the counters need no lock. Each path that is not superseded ends in finish,
 * and the first error ends the chain there.
 */
#include "ForcePushStatusController.h"

#include "VLGitBranch.h"
#include "VLGitHistoryManager.h"
#include "VLGitRef.h"
#include "VLGitRevisionRange.h"

#include "Assert.h"
#include "MainQueue.h"

#include <QSet>

ForcePushStatusController::ForcePushStatusController(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
}

// The controller must be owned by a shared_ptr: otherwise weak_from_this yields an empty pointer
// and every queued step is silently dropped. The none and noop results reach the delegate before
// this call returns, the others in a later main queue turn.
void ForcePushStatusController::updateStatus()
{
    VL_ASSERT_MAIN_THREAD();
    // Raised before the early returns, so that clearing the selection also invalidates loads still
    // under way.
    const quint64 generation = ++m_generation;
    m_status = ForcePushStatus::none;
    m_aheadCommitCount = m_behindCommitCount = m_newerRemoteCommitCount = m_alreadyInBranchCommitCount = 0;
    if (!m_branch || !m_destination) {
        finish(ForcePushStatus::none);
        return;
    }
    if (m_branch->commitHash() == m_destination->commitHash()) {
        finish(ForcePushStatus::noop);
        return;
    }
    // A branch without a full ref name is given by its hash, which works equally well as an end of
    // a revision range.
    const QString branchRefName =
        m_branch->fullRefName().isEmpty() ? m_branch->commitHash() : m_branch->fullRefName();
    const QString destinationRefName = m_destination->fullRefName();
    const auto manager = VLGitHistoryManager::managerWithRepository(m_repository);
    const std::weak_ptr<ForcePushStatusController> weakSelf = weak_from_this();
    // Each result goes on in a later turn of the main queue, unless a newer updateStatus began.
    const auto onMainQueue = [weakSelf, generation](std::function<void(ForcePushStatusController&)> step) {
        MainQueue::async([weakSelf, generation, step = std::move(step)] {
            if (const auto self = weakSelf.lock(); self && self->isCurrent(generation))
                step(*self);
        });
    };
    // A commit of the destination that the branch has a copy of (cherry-picked onto the rewritten
    // branch) is not lost by the push: it is counted apart, not among those overwritten.
    const auto loadLost = [manager, onMainQueue, branchRefName,
                           destinationRefName](QList<VLGitCommit> behind) {
        VLGitLogOptions withoutCopies;
        withoutCopies.showsRightSideWithoutCopies = true;
        manager->loadCommitHashesForRevisions(
            {QStringLiteral("%1...%2").arg(branchRefName, destinationRefName)}, {}, withoutCopies,
            [onMainQueue, behind](const QStringList& hashes, const ErrorPtr& error) {
                onMainQueue([behind, hashes, error](ForcePushStatusController& self) {
                    if (error) {
                        self.finish(ForcePushStatus::unchecked);
                        return;
                    }
                    // Example: behind holds c1, c2 and c3, and the hashes are c1 and c3. Then c2
                    // counts as already in the branch and the behind count becomes 2.
                    const QSet<QString> lost(hashes.cbegin(), hashes.cend());
                    for (const VLGitCommit& commit : behind) {
                        if (!lost.contains(commit.commitHash())) {
                            ++self.m_alreadyInBranchCommitCount;
                            continue;
                        }
                        ++self.m_behindCommitCount;
                        // Strictly later: a commit with the same committer date as the head is not
                        // newer. Copies never get here, so the newer count cannot exceed the
                        // behind count.
                        if (self.m_headCommit && commit.committerDate() > self.m_headCommit->committerDate())
                            ++self.m_newerRemoteCommitCount;
                    }
                    self.finish(self.decidedStatus());
                });
            });
    };
    // These lambdas are defined last step first, because each captures the next one by value.
    const auto loadBehind = [manager, onMainQueue, loadLost, branchRefName, destinationRefName] {
        manager->loadCommitsForRevisions(
            {QStringLiteral("%1..%2").arg(branchRefName, destinationRefName)}, {}, std::nullopt,
            [onMainQueue, loadLost](const QList<VLGitCommit>& commits, const ErrorPtr& error) {
                onMainQueue([commits, error, loadLost](ForcePushStatusController& self) {
                    if (error) {
                        self.finish(ForcePushStatus::unchecked);
                        return;
                    }
                    // With nothing behind there can be no copies to set apart, so the last query
                    // is skipped and the zero counts stand.
                    if (commits.isEmpty()) {
                        self.finish(self.decidedStatus());
                        return;
                    }
                    loadLost(commits);
                });
            });
    };
    const auto loadAhead = [manager, onMainQueue, loadBehind, branchRefName, destinationRefName] {
        manager->loadCommitHashesForRevisionRange(
            VLGitRevisionRange(destinationRefName, branchRefName), {}, std::nullopt,
            [onMainQueue, loadBehind](const QStringList& hashes, const ErrorPtr& error) {
                onMainQueue([hashes, error, loadBehind](ForcePushStatusController& self) {
                    if (error) {
                        self.finish(ForcePushStatus::unchecked);
                        return;
                    }
                    self.m_aheadCommitCount = hashes.size();
                    loadBehind();
                });
            });
    };
    // The head commit comes first because the date comparison in the last step needs it.
    manager->loadCommitForRevision(
        m_branch->commitHash(), false,
        [onMainQueue, loadAhead](const VLGitCommit& commit, const ErrorPtr& error) {
            onMainQueue([commit, error, loadAhead](ForcePushStatusController& self) {
                if (error) {
                    self.finish(ForcePushStatus::unchecked);
                    return;
                }
                self.m_headCommit = commit;
                loadAhead();
            });
        });
}

// Call it only once the counts are complete. A lease needs both ref name and hash; with just one
// of them, the counts decide.
ForcePushStatus ForcePushStatusController::decidedStatus() const
{
    const QString leaseRefName = m_branch ? m_branch->leaseRefName() : QString();
    const QString leaseCommitHash = m_branch ? m_branch->leaseCommitHash() : QString();
    if (!leaseRefName.isEmpty() && !leaseCommitHash.isEmpty()) {
        // A matching lease gives good even when commits are overwritten. Another ref, or a moved
        // one, gives a warning even with a behind count of 0.
        if (m_destination->fullRefName() == leaseRefName && m_destination->commitHash() == leaseCommitHash)
            return ForcePushStatus::good;
        return m_newerRemoteCommitCount > 0 ? ForcePushStatus::warningRemoteRefIsNewer
                                            : ForcePushStatus::warningDefault;
    }
    // Without a lease, newer commits don't change the warning. If all 3 behind commits have copies
    // in the branch, the count is 0 and the result is good.
    return m_behindCommitCount <= 0 ? ForcePushStatus::good : ForcePushStatus::warningDefault;
}

// The status is stored before the delegate is told, so it can read it back from the controller.
// With unchecked, the ahead count may already be filled in, so the status has to be read before
// the counts.
void ForcePushStatusController::finish(ForcePushStatus status)
{
    m_status = status;
    if (m_delegate)
        m_delegate->forcePushStatusControllerDidUpdate(*this);
}
