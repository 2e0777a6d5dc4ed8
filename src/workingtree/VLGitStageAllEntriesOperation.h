/*
 * Describes an operation on the whole working tree, which therefore needs only a context and a
 * repository, not a list of entries.
 */
#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Stages every change of the working tree.
class VLGitStageAllEntriesOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitStageAllEntriesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                  const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitStageAllEntriesOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository);

    QString title() const override;
    // Answers Refs, the kind the activity log files it under, although the command stages files.
    VLGitRepositoryOperationType type() const override;

protected:
    void execute() override;
};
