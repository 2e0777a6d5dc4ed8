/*
 * Describes the move of exactly one entry: the entry and destination are fixed when the operation
 * is made, while the options can still change until it runs.
 */
#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Moves one entry within the working tree with `git mv`; option bit 0 replaces what is at the
// destination, every other bit is ignored.
class VLGitMoveEntryOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitMoveEntryOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                            const std::shared_ptr<VLGitRepository>& repository,
                            const VLGitWorkingTreeEntry& workingTreeEntry, QByteArray destinationFilePath);
    static std::shared_ptr<VLGitMoveEntryOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      const VLGitWorkingTreeEntry& workingTreeEntry,
                                      const QByteArray& destinationFilePath);

    // The constructor passes exactly one entry, so the list has a first element.
    const VLGitWorkingTreeEntry& workingTreeEntry() const { return workingTreeEntries().first(); }
    const QByteArray& destinationFilePath() const { return m_destinationFilePath; }
    unsigned options() const { return m_options; }
    // The value is read when execute() runs and no lock guards it, so set it before the operation
    // is started.
    void setOptions(unsigned options) { m_options = options; }
    // Keeps bit 0 alone, so 3 becomes 1 and 2 becomes 0, and no other bit reaches the Git layer.
    static unsigned gitMoveOptionsFromOptions(unsigned options) { return options & 1; }

    QString title() const override;

protected:
    void execute() override;

private:
    const QByteArray m_destinationFilePath;
    unsigned m_options = 0;
};
