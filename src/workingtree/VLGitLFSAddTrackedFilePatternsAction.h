#pragma once

#include "VLGitLFSAction.h"

// Adds patterns of files Git LFS stores to the attributes.
class VLGitLFSAddTrackedFilePatternsAction : public VLGitLFSAction {
public:
    using VLGitLFSAction::VLGitLFSAction;

    // Once finished: the patterns that were not tracked before, all that an undo may take away.
    const QStringList& addedPatterns() const { return m_addedPatterns; }

protected:
    void performCommand(VLGitLFSManager& manager, CompletionHandler completionHandler) override;
    void setReloadFlags() override { setNeedsReloadWorkingTreeStatus(true); }

private:
    QStringList m_addedPatterns;
};
