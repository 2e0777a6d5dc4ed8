#pragma once

#include "VLGitRepositoryOperation.h"

// Refreshes the repository's submodule records from git and links each to the record of its own
// repository (made when missing, marked invalid when its folder is no repository); the changeset
// says what changed. A failed save fails the operation and leaves no changeset. Changes nothing
// in Git.
class VLGitUpdateSubmodulesOperation : public VLGitRepositoryOperation {
public:
    VLGitUpdateSubmodulesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                   const std::shared_ptr<VLGitRepository>& repository);

protected:
    void execute() override;
};
