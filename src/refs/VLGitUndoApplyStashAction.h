#pragma once

#include "VLGitAction.h"
#include "VLGitStashInfo.h"
#include "ZODivStashCommands.h"

#include <optional>

// Undoes Apply Stash from what the apply recorded (VLGitRevertApplyStashOperation); the working
// tree and, when the apply had dropped the stash, the stashes are reloaded afterwards.
class VLGitUndoApplyStashAction : public VLGitAction {
public:
    VLGitUndoApplyStashAction(const std::shared_ptr<VLGitRepository>& repository,
                              ZODivStashApplyRecord record, std::optional<VLGitStashInfo> droppedStashInfo);

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    const ZODivStashApplyRecord m_record;
    const std::optional<VLGitStashInfo> m_droppedStashInfo;
};
