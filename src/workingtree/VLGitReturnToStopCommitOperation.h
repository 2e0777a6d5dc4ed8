#pragma once

#include "VLGitMergeProcessOperation.h"

// Puts HEAD of a process stopped for the user back on the commit it had when the stop was left (an
// amend there makes a new one), by `reset --keep`, the process kept in progress. Nothing runs when
// HEAD is there already (a stop on conflicts is left as it is) or when no process is in progress.
class VLGitReturnToStopCommitOperation : public VLGitMergeProcessOperation {
public:
    VLGitReturnToStopCommitOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                     const std::shared_ptr<VLGitRepository>& repository, QString commitHash);

    QString title() const override;

protected:
    void execute() override;

private:
    const QString m_commitHash;
};
