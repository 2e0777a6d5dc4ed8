/*
 * Describes the operation that untracks chosen entries; the base class keeps the list and supplies
 * the paths, so only the title and the command are added.
 */
#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Removes the entries from the index; their files stay.
class VLGitUntrackEntriesOperation : public VLGitWorkingTreeEntriesOperation {
public:
    using VLGitWorkingTreeEntriesOperation::VLGitWorkingTreeEntriesOperation;
    // Hands its arguments on to the inherited constructor.
    static std::shared_ptr<VLGitUntrackEntriesOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      const QList<VLGitWorkingTreeEntry>& workingTreeEntries);

    QString title() const override;

protected:
    void execute() override;
};
