#pragma once

#include "VLGitAction.h"
#include "VLGitStashInfo.h"
#include "ZODivStashCommands.h"

// Undoes Apply Stash from what the apply recorded (VLGitRevertApplyStashOperation); the working
// tree and, when the apply had dropped the stash, the stashes are reloaded afterwards.
class VLGitUndoApplyStashAction : public VLGitAction {
public:
    VLGitUndoApplyStashAction(const std::shared_ptr<VLGitRepository>& repository,
                              ZODivStashApplyRecord record, VLGitStashInfo stashInfo,
                              bool isStashDroppedByApply);

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    const ZODivStashApplyRecord m_record;
    const VLGitStashInfo m_stashInfo;
    const bool m_isStashDroppedByApply;
};
