#pragma once

#include "VLGitWorkingTreeEntriesAction.h"

// Removes the entries from the index and the disk; submodules only without local changes.
class VLGitDeleteEntriesAction : public VLGitWorkingTreeEntriesAction {
public:
    using VLGitWorkingTreeEntriesAction::VLGitWorkingTreeEntriesAction;

protected:
    bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const override { return entry.canBeDeleted(); }
    void performCommand(VLGitWorkingTreeManager& manager, const QList<VLGitWorkingTreeEntry>& entries,
                        CompletionHandler completionHandler) override;
};
