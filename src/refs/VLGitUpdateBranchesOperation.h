#pragma once

#include "VLGitRepositoryOperation.h"

class VLGitKeptRefListing;

// Refreshes the repository's branch records and their upstreams from git; the changeset says
// what changed (a branch whose upstream alone changed counts as updated). With a kept listing, a
// listing that is the kept one reads and writes no record, and otherwise only the records of the
// branches that changed since are read; what was saved is kept for the next reload.
class VLGitUpdateBranchesOperation : public VLGitRepositoryOperation {
public:
    VLGitUpdateBranchesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                 const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitUpdateBranchesOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      std::shared_ptr<VLGitKeptRefListing> keptListing = nullptr);

protected:
    void execute() override;
    bool saveManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error) override;

private:
    std::shared_ptr<VLGitKeptRefListing> m_keptListing;
};
