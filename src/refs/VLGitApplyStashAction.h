#pragma once

#include "VLGitAction.h"
#include "VLGitStashInfo.h"
#include "ZODivStashCommands.h"

#include <optional>

// Applies a stash (`VLGitApplyStashOptions`). A conflicting apply ends without an error: the
// conflicts stay in the working copy for the user to resolve, and so does the stash. Stashes and
// the working tree are reloaded afterwards, success or not. A stash that came back, conflicts or
// not, is no longer an auto-stash waiting to be put back.
class VLGitApplyStashAction : public VLGitAction {
public:
    VLGitApplyStashAction(const std::shared_ptr<VLGitRepository>& repository, VLGitStashInfo stashInfo,
                          unsigned options);

    const VLGitStashInfo& stashInfo() const { return m_stashInfo; }
    unsigned options() const { return m_options; }
    // The apply stopped at conflicts.
    bool hasConflicts() const { return m_hasConflicts; }
    // What it changed, also when it stopped at conflicts.
    const std::optional<ZODivStashApplyRecord>& appliedRecord() const { return m_appliedRecord; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    void withdrawPendingAutoStash() const;

    const VLGitStashInfo m_stashInfo;
    const unsigned m_options;
    bool m_hasConflicts = false;
    std::optional<ZODivStashApplyRecord> m_appliedRecord;
};
