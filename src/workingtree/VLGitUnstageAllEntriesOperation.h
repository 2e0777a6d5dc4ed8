/*
 * Describes the counterpart of staging all entries: it too is built without a list, from a context
 * and a repository.
 */
#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Sets the whole index back to HEAD.
class VLGitUnstageAllEntriesOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitUnstageAllEntriesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const std::shared_ptr<VLGitRepository>& repository);
    // Forwards to the public constructor and returns the operation already under shared ownership.
    static std::shared_ptr<VLGitUnstageAllEntriesOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository);

    QString title() const override;

protected:
    void execute() override;
};
