#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Removes the entries from the index and the disk. Submodules go after the files and only without
// local changes: their working trees may hold work that exists nowhere else.
class VLGitRemoveEntriesOperation : public VLGitWorkingTreeEntriesOperation {
public:
    using VLGitWorkingTreeEntriesOperation::VLGitWorkingTreeEntriesOperation;
    static std::shared_ptr<VLGitRemoveEntriesOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      const QList<VLGitWorkingTreeEntry>& workingTreeEntries);

    QString title() const override;

protected:
    void execute() override;
};
