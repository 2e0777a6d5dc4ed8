#pragma once

#include "VLGitRepositoryOperation.h"

// Renames a local branch. Never forced: a branch of the new name is never replaced.
class VLGitRenameBranchOperation : public VLGitRepositoryOperation {
public:
    VLGitRenameBranchOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                               const std::shared_ptr<VLGitRepository>& repository, QString refName,
                               QString destinationRefName);

protected:
    void execute() override;

private:
    const QString m_refName;
    const QString m_destinationRefName;
};
