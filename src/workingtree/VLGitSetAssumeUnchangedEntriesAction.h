/*
 * Supplies the filter, the command and the reload rule with which the base entries action sets the
 * assume-unchanged mark.
 */
#pragma once

#include "VLGitWorkingTreeEntriesAction.h"

// Marks the entries assume-unchanged, whether or not they are already.
class VLGitSetAssumeUnchangedEntriesAction : public VLGitWorkingTreeEntriesAction {
public:
    using VLGitWorkingTreeEntriesAction::VLGitWorkingTreeEntriesAction;

protected:
    bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const override
    {
        return entry.canBeMarkedAssumeUnchanged();
    }
    void performCommand(VLGitWorkingTreeManager& manager, const QList<VLGitWorkingTreeEntry>& entries,
                        CompletionHandler completionHandler) override;
    // After a failure the base class then leaves out setReloadFlags(), so no status reload is
    // asked for.
    bool reloadsAfterFailure() const override { return false; }
};
