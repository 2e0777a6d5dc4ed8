#pragma once

#include "VLGitLFSAction.h"

// Adds patterns of files Git LFS stores to the attributes.
class VLGitLFSAddTrackedFilePatternsAction : public VLGitLFSAction {
public:
    using VLGitLFSAction::VLGitLFSAction;

    // Undo waits for it: an undo of tracking taken meanwhile would not know what was added.
    bool needsLockUndo() const override { return true; }

    // Once finished: the patterns that were not tracked before, all that an undo may take away.
    const QStringList& addedPatterns() const { return m_addedPatterns; }

protected:
    void performCommand(VLGitLFSManager& manager, CompletionHandler completionHandler) override;
    void setReloadFlags() override { setNeedsReloadWorkingTreeStatus(true); }

private:
    QStringList m_addedPatterns;
};
