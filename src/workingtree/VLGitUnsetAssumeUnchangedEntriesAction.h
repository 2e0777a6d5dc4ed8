/*
 * Supplies the filter, the command and the reload rule with which the base entries action clears
 * the assume-unchanged mark.
 */
#pragma once

#include "VLGitWorkingTreeEntriesAction.h"

// Clears the entries' assume-unchanged mark, whether or not they carry it.
class VLGitUnsetAssumeUnchangedEntriesAction : public VLGitWorkingTreeEntriesAction {
public:
    using VLGitWorkingTreeEntriesAction::VLGitWorkingTreeEntriesAction;

protected:
    // Asks the same question as the action that sets the mark, so both take the same entries.
    bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const override
    {
        return entry.canBeMarkedAssumeUnchanged();
    }
    void performCommand(VLGitWorkingTreeManager& manager, const QList<VLGitWorkingTreeEntry>& entries,
                        CompletionHandler completionHandler) override;
    // A failed command asks for no reload of the status.
    bool reloadsAfterFailure() const override { return false; }
};
