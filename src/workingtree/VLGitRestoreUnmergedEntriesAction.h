#pragma once

#include "VLGitWorkingTreeEntriesAction.h"

// Puts one version of unmerged files into the working tree; the conflicts stay.
class VLGitRestoreUnmergedEntriesAction : public VLGitWorkingTreeEntriesAction {
public:
    using VLGitWorkingTreeEntriesAction::VLGitWorkingTreeEntriesAction;

    // 1 my version, 2 their version, 3 the common ancestor's, 4 the conflict with its markers.
    qint64 mode() const { return m_mode; }
    void setMode(qint64 mode) { m_mode = mode; }

protected:
    bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const override { return entry.isUnmerged(); }
    void performCommand(VLGitWorkingTreeManager& manager, const QList<VLGitWorkingTreeEntry>& entries,
                        CompletionHandler completionHandler) override;

private:
    qint64 m_mode = 1;
};
