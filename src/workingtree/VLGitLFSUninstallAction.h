#pragma once

#include "VLGitLFSAction.h"

// Takes Git LFS out of the repository's configuration and hooks.
class VLGitLFSUninstallAction : public VLGitLFSAction {
public:
    using VLGitLFSAction::VLGitLFSAction;

protected:
    void performCommand(VLGitLFSManager& manager, CompletionHandler completionHandler) override;
    void setReloadFlags() override { setNeedsReloadRepositoryInfo(true); }
};
