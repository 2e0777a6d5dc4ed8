#pragma once

#include "VLGitRepositoryOperation.h"

// Deletes local branches; option 1 forces the deletion of branches that are not fully merged.
// Unforced, the unmerged ones are passed over and named in the error (code 8).
class VLGitDeleteBranchesOperation : public VLGitRepositoryOperation {
public:
    VLGitDeleteBranchesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                 const std::shared_ptr<VLGitRepository>& repository, QStringList refNames,
                                 unsigned options);

    // The branches git deleted, also when the operation failed.
    const QStringList& deletedRefNames() const { return m_deletedRefNames; }

protected:
    void execute() override;

private:
    const QStringList m_refNames;
    const unsigned m_options;
    QStringList m_deletedRefNames;
};
