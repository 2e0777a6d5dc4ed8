#pragma once

#include "VLGitRepositoryOperation.h"

class VLGitKeptRefListing;

// Refreshes the repository's remote records with their remote branches, refspec lists and stored
// connection options from one read of git, in one save; the changeset lists the remote records, a
// remote counting as updated when anything of it changed. It is also a write of the branches, so
// that a branch reload enqueued after it finds the remote branches its upstreams name. A read of
// git that equals the one the records were last brought in line with touches no record.
class VLGitUpdateRemotesOperation : public VLGitRepositoryOperation {
public:
    VLGitUpdateRemotesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitUpdateRemotesOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository);

protected:
    void execute() override;
    bool saveManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error) override;

private:
    // Taken where the operation is made, where the record lives.
    const std::shared_ptr<VLGitKeptRefListing> m_keptListing;
};
