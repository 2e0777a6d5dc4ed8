#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Takes a commit back: HEAD returns to its parent with index and files kept, only while HEAD is
// still at that commit.
class VLGitUndoCommitOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitUndoCommitOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                             const std::shared_ptr<VLGitRepository>& repository, QString commitHash,
                             QString parentCommitHash);

    QString title() const override;

protected:
    void execute() override;

private:
    const QString m_commitHash;
    const QString m_parentCommitHash;
};
