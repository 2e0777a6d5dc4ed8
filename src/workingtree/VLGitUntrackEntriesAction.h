#pragma once

#include "VLGitWorkingTreeEntriesAction.h"

// Takes the entries out of the index; their files stay.
class VLGitUntrackEntriesAction : public VLGitWorkingTreeEntriesAction {
public:
    using VLGitWorkingTreeEntriesAction::VLGitWorkingTreeEntriesAction;

protected:
    bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const override { return entry.canBeUntracked(); }
    void performCommand(VLGitWorkingTreeManager& manager, const QList<VLGitWorkingTreeEntry>& entries,
                        CompletionHandler completionHandler) override;
};
