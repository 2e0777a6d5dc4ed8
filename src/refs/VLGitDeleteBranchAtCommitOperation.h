#pragma once

#include "VLGitRepositoryOperation.h"

// Deletes a branch only while it points at the given commit, so taking back its creation never
// loses commits made on it since.
class VLGitDeleteBranchAtCommitOperation : public VLGitRepositoryOperation {
public:
    VLGitDeleteBranchAtCommitOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                       const std::shared_ptr<VLGitRepository>& repository, QString name,
                                       QString commitHash);

protected:
    void execute() override;

private:
    const QString m_name;
    const QString m_commitHash;
};
