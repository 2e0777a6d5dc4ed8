#pragma once

#include "VLGitRepositoryOperation.h"

// Refreshes the repository's stash records from git's stash list; the changeset says what
// changed. A bare repository has no stashes: nothing is read or written.
class VLGitUpdateStashesOperation : public VLGitRepositoryOperation {
public:
    VLGitUpdateStashesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitUpdateStashesOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository);

protected:
    void execute() override;
};
