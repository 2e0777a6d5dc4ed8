#pragma once

#include "VLGitWorkingTreeEntriesAction.h"

#include <QString>
#include <memory>

class VLGitDiscardSafeguard;

// Brings the entries back to a revision, index and files: added files and the new paths of moves go,
// the others (a move by its old path) are checked out at the revision.
class VLGitRevertEntriesAction : public VLGitWorkingTreeEntriesAction {
public:
    using VLGitWorkingTreeEntriesAction::VLGitWorkingTreeEntriesAction;

    const QString& revision() const { return m_revision; }
    void setRevision(const QString& revision) { m_revision = revision; }
    // Keeps the changes on disk while the discard can be undone (VLGitDiscardSafeguard).
    void setSafeguard(std::shared_ptr<VLGitDiscardSafeguard> safeguard)
    {
        m_safeguard = std::move(safeguard);
    }

protected:
    bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const override { return entry.canBeReverted(); }
    void performCommand(VLGitWorkingTreeManager& manager, const QList<VLGitWorkingTreeEntry>& entries,
                        CompletionHandler completionHandler) override;

private:
    QString m_revision = QStringLiteral("HEAD");
    std::shared_ptr<VLGitDiscardSafeguard> m_safeguard;
};
