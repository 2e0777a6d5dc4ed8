#pragma once

#include "VLGitAction.h"
#include "VLGitWorkingTreeEntry.h"

#include <QList>

class VLGitWorkingTreeManager;

// Base of the actions that hand chosen entries to one working-tree manager command: the entries
// the command accepts go to the manager in their order; afterwards the working tree (and, when
// submodules were among the entries, the submodules) are reloaded.
class VLGitWorkingTreeEntriesAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

    const QList<VLGitWorkingTreeEntry>& entries() const { return m_entries; }
    void setEntries(const QList<VLGitWorkingTreeEntry>& entries) { m_entries = entries; }
    const QList<VLGitWorkingTreeEntry>& submoduleEntries() const { return m_submoduleEntries; }
    QList<VLGitWorkingTreeEntry>
    validWorkingTreeEntriesFromEntries(const QList<VLGitWorkingTreeEntry>& entries) const;

protected:
    virtual bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const = 0;
    // The handler may be called on any thread.
    virtual void performCommand(VLGitWorkingTreeManager& manager, const QList<VLGitWorkingTreeEntry>& entries,
                                CompletionHandler completionHandler) = 0;
    virtual bool reloadsAfterFailure() const { return true; }

    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    void setReloadFlags();

    QList<VLGitWorkingTreeEntry> m_entries;
    QList<VLGitWorkingTreeEntry> m_submoduleEntries;
};
