#pragma once

#include "VLGitWorkingTreeEntriesAction.h"

// Removes the entries from Git and from the disk (their files are already in the Trash when the
// command comes from the working copy).
class VLGitDeleteEntriesAction : public VLGitWorkingTreeEntriesAction {
public:
    using VLGitWorkingTreeEntriesAction::VLGitWorkingTreeEntriesAction;

protected:
    // Pending(submodules): a submodule's entry goes with its record, through the submodule manager.
    bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const override
    {
        return entry.canBeDeleted() && !entry.isSubmodule();
    }
    void performCommand(VLGitWorkingTreeManager& manager, const QList<VLGitWorkingTreeEntry>& entries,
                        CompletionHandler completionHandler) override;
};
