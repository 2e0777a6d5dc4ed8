#pragma once

#include "ForcePushStatus.h"
#include "ForcePushStatusControllerDelegate.h"
#include "VLGitCommit.h"

#include <memory>
#include <optional>

class VLGitBranch;
class VLGitRef;
class VLGitRepository;

// Judges a force push of a branch onto a destination ref: the commits it would introduce, those it
// would overwrite (without those the branch has copies of, counted apart) and how many of them are
// newer than the branch's head, then the status from the
// branch's lease. Each updateStatus starts over; results of an earlier one that arrive late are
// dropped, so the delegate only hears of the selection it shows. A count that cannot be loaded
// gives "unchecked", never a judgement from partial counts. Main thread only.
class ForcePushStatusController : public std::enable_shared_from_this<ForcePushStatusController> {
public:
    explicit ForcePushStatusController(std::shared_ptr<VLGitRepository> repository);

    void setBranch(std::shared_ptr<VLGitBranch> branch) { m_branch = std::move(branch); }
    void setDestination(std::shared_ptr<VLGitRef> destination) { m_destination = std::move(destination); }
    void setDelegate(ForcePushStatusControllerDelegate* delegate) { m_delegate = delegate; }

    ForcePushStatus status() const { return m_status; }
    qint64 aheadCommitCount() const { return m_aheadCommitCount; }
    qint64 behindCommitCount() const { return m_behindCommitCount; }
    qint64 newerRemoteCommitCount() const { return m_newerRemoteCommitCount; }
    // Commits of the destination the branch lacks but has a copy of; not among the behind ones.
    qint64 alreadyInBranchCommitCount() const { return m_alreadyInBranchCommitCount; }
    const std::optional<VLGitCommit>& headCommit() const { return m_headCommit; }

    void updateStatus();

private:
    // The status from the lease and the counts.
    ForcePushStatus decidedStatus() const;
    void finish(ForcePushStatus status);
    bool isCurrent(quint64 generation) const { return generation == m_generation; }

    const std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLGitBranch> m_branch;
    std::shared_ptr<VLGitRef> m_destination;
    ForcePushStatusControllerDelegate* m_delegate = nullptr;
    ForcePushStatus m_status = ForcePushStatus::none;
    qint64 m_aheadCommitCount = 0;
    qint64 m_behindCommitCount = 0;
    qint64 m_newerRemoteCommitCount = 0;
    qint64 m_alreadyInBranchCommitCount = 0;
    std::optional<VLGitCommit> m_headCommit;
    quint64 m_generation = 0;
};
