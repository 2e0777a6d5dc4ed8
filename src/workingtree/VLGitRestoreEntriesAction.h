#pragma once

#include "VLGitAction.h"
#include "VLGitWorkingTreeSnapshot.h"

// Puts a working-tree snapshot back, as the undo steps of the working-copy commands do; the
// working tree is reloaded whatever the outcome.
class VLGitRestoreEntriesAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

    const VLGitWorkingTreeSnapshot& snapshot() const { return m_snapshot; }
    void setSnapshot(const VLGitWorkingTreeSnapshot& snapshot) { m_snapshot = snapshot; }
    bool resetsEntries() const { return m_resetsEntries; }
    void setResetsEntries(bool resetsEntries) { m_resetsEntries = resetsEntries; }
    // An undo that is putting files back offers neither its redo nor the step before it yet.
    bool needsLockUndo() const override { return true; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    VLGitWorkingTreeSnapshot m_snapshot;
    bool m_resetsEntries = false;
};
