#pragma once

#include "VLGitRepositoryOperation.h"

#include <atomic>

// Whether a revision merges into a target revision without conflicts, worked out in memory: a
// read of the history group that leaves the working tree alone.
class VLGitCanMergeRevisionIntoRevisionOperation : public VLGitRepositoryOperation {
public:
    VLGitCanMergeRevisionIntoRevisionOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                               const std::shared_ptr<VLGitRepository>& repository,
                                               QString revision, QString targetRevision);

    // False until the operation found the merge clean.
    bool canMerge() const { return m_canMerge; }

protected:
    void execute() override;

private:
    const QString m_revision;
    const QString m_targetRevision;
    std::atomic<bool> m_canMerge = false;
};
