#pragma once

#include "VLGitBranchUpstreamEntries.h"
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
    // The upstream settings of those deleted that had one, read before git removed them.
    const VLGitBranchUpstreamEntries& deletedUpstreamEntries() const { return m_deletedUpstreamEntries; }

protected:
    void execute() override;

private:
    const QStringList m_refNames;
    const unsigned m_options;
    QStringList m_deletedRefNames;
    VLGitBranchUpstreamEntries m_deletedUpstreamEntries;
};
