/*
 * Describes the operation that stages chosen entries; the base class keeps the list and supplies
 * the paths, so only the title and the command are added.
 */
#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Stages the entries' changes, additions and deletions.
class VLGitStageEntriesOperation : public VLGitWorkingTreeEntriesOperation {
public:
    using VLGitWorkingTreeEntriesOperation::VLGitWorkingTreeEntriesOperation;
    // The entries are taken by reference and handed to the inherited constructor.
    static std::shared_ptr<VLGitStageEntriesOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      const QList<VLGitWorkingTreeEntry>& workingTreeEntries);

    QString title() const override;

protected:
    void execute() override;
};
