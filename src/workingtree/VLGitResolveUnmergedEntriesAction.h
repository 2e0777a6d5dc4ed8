#pragma once

#include "VLGitWorkingTreeEntriesAction.h"

// Resolves the conflicts of the unmerged entries in one of four ways.
class VLGitResolveUnmergedEntriesAction : public VLGitWorkingTreeEntriesAction {
public:
    using VLGitWorkingTreeEntriesAction::VLGitWorkingTreeEntriesAction;

    // 1 add, 2 delete, 3 my version, 4 their version.
    qint64 mode() const { return m_mode; }
    void setMode(qint64 mode) { m_mode = mode; }

protected:
    bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const override { return entry.isUnmerged(); }
    void performCommand(VLGitWorkingTreeManager& manager, const QList<VLGitWorkingTreeEntry>& entries,
                        CompletionHandler completionHandler) override;

private:
    qint64 m_mode = 1;
};
