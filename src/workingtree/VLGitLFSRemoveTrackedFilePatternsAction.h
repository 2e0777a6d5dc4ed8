#pragma once

#include "VLGitLFSAction.h"

// Removes patterns of files Git LFS stores from the attributes.
class VLGitLFSRemoveTrackedFilePatternsAction : public VLGitLFSAction {
public:
    using VLGitLFSAction::VLGitLFSAction;

protected:
    void performCommand(VLGitLFSManager& manager, CompletionHandler completionHandler) override;
    void setReloadFlags() override { setNeedsReloadWorkingTreeStatus(true); }
};
