#pragma once

#include "VLGitLFSAction.h"

// Brings the repository's Git LFS hooks up to date; nothing of the model changes.
class VLGitLFSUpdateAction : public VLGitLFSAction {
public:
    using VLGitLFSAction::VLGitLFSAction;

    // Undo waits for it, as for every change of the working copy.
    bool needsLockUndo() const override { return true; }

protected:
    void performCommand(VLGitLFSManager& manager, CompletionHandler completionHandler) override;
    void setReloadFlags() override {}
};
