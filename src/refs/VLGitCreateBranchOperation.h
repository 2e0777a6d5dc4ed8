#pragma once

#include "VLGitRepositoryOperation.h"

// Creates a branch at a start point (a full ref name or a commit hash), tracking the start branch
// when asked, and keeps the commit it was created at.
class VLGitCreateBranchOperation : public VLGitRepositoryOperation {
public:
    VLGitCreateBranchOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                               const std::shared_ptr<VLGitRepository>& repository, QString name,
                               QString startPoint, bool tracks);

    // After success.
    const QString& createdCommitHash() const { return m_createdCommitHash; }

protected:
    void execute() override;

private:
    const QString m_name;
    const QString m_startPoint;
    const bool m_tracks;
    QString m_createdCommitHash;
};
