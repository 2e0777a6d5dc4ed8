#pragma once

#include "VLGitLFSAction.h"

// Puts the content of the local Git LFS objects where the working tree holds their pointers, then
// reloads the working tree. A merge conflict stops it without an error: the conflicted files are
// resolved first.
class VLGitLFSCheckoutAction : public VLGitLFSAction {
public:
    using VLGitLFSAction::VLGitLFSAction;

    // Undo waits for it, as for every command that changes the working tree.
    bool needsLockUndo() const override { return true; }

protected:
    void performCommand(VLGitLFSManager& manager, CompletionHandler completionHandler) override;
    void setReloadFlags() override { setNeedsReloadWorkingTreeStatus(true); }
};
