/*
 * Describes one operation for both directions of the assume-unchanged flag, chosen by a number
 * given at construction.
 */
#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Sets (index flags bit 0) or clears the assume-unchanged flag of the entries.
class VLGitUpdateIndexFlagsOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitUpdateIndexFlagsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                   const std::shared_ptr<VLGitRepository>& repository,
                                   QList<VLGitWorkingTreeEntry> workingTreeEntries, unsigned indexFlags);
    static std::shared_ptr<VLGitUpdateIndexFlagsOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      const QList<VLGitWorkingTreeEntry>& workingTreeEntries,
                                      unsigned indexFlags);

    // The number as it was given, with any bits that execute() does not look at.
    unsigned indexFlags() const { return m_indexFlags; }

    QString title() const override;

protected:
    void execute() override;

private:
    // Cannot change after construction, so the direction is settled before the operation runs.
    const unsigned m_indexFlags;
};
