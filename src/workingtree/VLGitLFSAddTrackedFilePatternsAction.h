#pragma once

#include "VLGitLFSAction.h"

#include <memory>

class VLGitLFSAddedPatterns;

// Adds patterns of files Git LFS stores to the attributes.
class VLGitLFSAddTrackedFilePatternsAction : public VLGitLFSAction {
public:
    explicit VLGitLFSAddTrackedFilePatternsAction(const std::shared_ptr<VLGitRepository>& repository);

    // Undo waits for it, as for every command that changes the working tree.
    bool needsLockUndo() const override { return true; }

    // Filled as the addition ends: the patterns that were not tracked before, all that an undo may
    // take away. Held by the undo step, which may be taken before then.
    const std::shared_ptr<VLGitLFSAddedPatterns>& addedPatterns() const { return m_addedPatterns; }

protected:
    void performCommand(VLGitLFSManager& manager, CompletionHandler completionHandler) override;
    void setReloadFlags() override { setNeedsReloadWorkingTreeStatus(true); }

private:
    const std::shared_ptr<VLGitLFSAddedPatterns> m_addedPatterns;
};
