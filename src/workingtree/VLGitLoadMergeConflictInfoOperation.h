#pragma once

#include "VLGitMergeConflictInfo.h"
#include "VLGitMergeStatus.h"
#include "VLGitRepositoryOperation.h"
#include "VLGitWorkingTreeEntry.h"

#include <mutex>

// Reads both sides of an unmerged file from its index stages, the commits they come from, and what
// the working file holds now against them; a read of the working-tree group.
class VLGitLoadMergeConflictInfoOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadMergeConflictInfoOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                        const std::shared_ptr<VLGitRepository>& repository,
                                        VLGitWorkingTreeEntry entry,
                                        std::optional<VLGitMergeStatus> mergeStatus, bool swapsSides);

    // After success.
    VLGitMergeConflictInfo loadedInfo() const;

    QString title() const override;
    VLGitRepositoryOperationType type() const override;
    QStringList groups() const override;

protected:
    void execute() override;

private:
    std::optional<VLGitCommit> commitOfRevision(const std::optional<QString>& revision) const;

    const VLGitWorkingTreeEntry m_entry;
    const std::optional<VLGitMergeStatus> m_mergeStatus;
    const bool m_swapsSides;
    mutable std::mutex m_mutex;
    VLGitMergeConflictInfo m_info;
};
