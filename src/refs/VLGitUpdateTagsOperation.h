#pragma once

#include "VLGitRepositoryOperation.h"

class VLGitKeptRefListing;

// Refreshes the repository's tag records from git; the changeset says what changed. With a kept
// listing, a listing that is the kept one reads and writes no record, and otherwise only the
// records of the tags that changed since are read; what was saved is kept for the next reload.
class VLGitUpdateTagsOperation : public VLGitRepositoryOperation {
public:
    VLGitUpdateTagsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                             const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitUpdateTagsOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      std::shared_ptr<VLGitKeptRefListing> keptListing = nullptr);

protected:
    void execute() override;
    bool saveManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error) override;

private:
    std::shared_ptr<VLGitKeptRefListing> m_keptListing;
};
