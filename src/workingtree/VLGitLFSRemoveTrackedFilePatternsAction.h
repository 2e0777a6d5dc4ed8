#pragma once

#include "VLGitLFSAction.h"

#include <memory>

class VLGitLFSAddedPatterns;

// Removes patterns of files Git LFS stores from the attributes: the given ones, or what an
// addition added (read when the removal runs).
class VLGitLFSRemoveTrackedFilePatternsAction : public VLGitLFSAction {
public:
    using VLGitLFSAction::VLGitLFSAction;

    void setAddedPatterns(std::shared_ptr<const VLGitLFSAddedPatterns> addedPatterns)
    {
        m_addedPatterns = std::move(addedPatterns);
    }

    // Undo waits for it, as for every command that changes the working tree.
    bool needsLockUndo() const override { return true; }

protected:
    void performCommand(VLGitLFSManager& manager, CompletionHandler completionHandler) override;
    void setReloadFlags() override { setNeedsReloadWorkingTreeStatus(true); }

private:
    std::shared_ptr<const VLGitLFSAddedPatterns> m_addedPatterns;
};
