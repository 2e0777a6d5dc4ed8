#pragma once

#include "VLGitLFSAction.h"

// Removes patterns of files Git LFS stores from the attributes.
class VLGitLFSRemoveTrackedFilePatternsAction : public VLGitLFSAction {
public:
    using VLGitLFSAction::VLGitLFSAction;

    // Undo waits for it: an undo of tracking taken meanwhile would not know what was added.
    bool needsLockUndo() const override { return true; }

protected:
    void performCommand(VLGitLFSManager& manager, CompletionHandler completionHandler) override;
    void setReloadFlags() override { setNeedsReloadWorkingTreeStatus(true); }
};
