#pragma once

#include "VLGitBranchSettings.h"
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
    // The settings of those deleted that had some, read before git removed them.
    const VLGitBranchSettings& deletedBranchSettings() const { return m_deletedBranchSettings; }

protected:
    void execute() override;

private:
    const QStringList m_refNames;
    const unsigned m_options;
    QStringList m_deletedRefNames;
    VLGitBranchSettings m_deletedBranchSettings;
};
