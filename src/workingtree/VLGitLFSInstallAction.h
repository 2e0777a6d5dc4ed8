#pragma once

#include "VLGitLFSAction.h"

// Sets Git LFS up in the repository; the repository's LFS flag follows with the reload.
class VLGitLFSInstallAction : public VLGitLFSAction {
public:
    using VLGitLFSAction::VLGitLFSAction;

protected:
    void performCommand(VLGitLFSManager& manager, CompletionHandler completionHandler) override;
    void setReloadFlags() override { setNeedsReloadRepositoryInfo(true); }
};
