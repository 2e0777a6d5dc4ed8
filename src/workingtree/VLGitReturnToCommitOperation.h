#pragma once

#include "VLGitMergeProcessOperation.h"

// Brings HEAD's branch back to the commit a merge-like command started from, as its undo does:
// the process in progress is aborted, then the branch is reset keeping local changes. Given the
// commit the command ended on, a HEAD that moved elsewhere since fails and nothing changes. With
// `keepsSafeguard` the record of where the branch was outlives it (ZODivMergeManager::returnToCommit).
class VLGitReturnToCommitOperation : public VLGitMergeProcessOperation {
public:
    VLGitReturnToCommitOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                 const std::shared_ptr<VLGitRepository>& repository, QString targetCommitHash,
                                 QString resultCommitHash, bool keepsSafeguard);

    QString title() const override;

protected:
    void execute() override;

private:
    const QString m_targetCommitHash;
    const QString m_resultCommitHash;
    const bool m_keepsSafeguard;
};
