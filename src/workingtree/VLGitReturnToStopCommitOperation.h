#pragma once

#include "VLGitMergeProcessOperation.h"

// Puts HEAD of a process stopped for the user back on the commit it had when the stop was left (an
// amend there makes a new one), the process kept in progress: by `reset --keep`, or at a stop on
// conflicts by `reset --merge`, which resets the unmerged entries too (the stop's snapshot then
// puts the resolution back); git's prepared message and the like stay as git left them. Nothing
// runs when HEAD is there already or when no process is in progress.
class VLGitReturnToStopCommitOperation : public VLGitMergeProcessOperation {
public:
    VLGitReturnToStopCommitOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                     const std::shared_ptr<VLGitRepository>& repository, QString commitHash,
                                     bool isOnConflicts);

    QString title() const override;

protected:
    void execute() override;

private:
    const QString m_commitHash;
    const bool m_isOnConflicts;
};
