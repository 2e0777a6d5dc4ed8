#pragma once

class VLGitResetAction;

class VLGitResetActionDelegate {
public:
    virtual ~VLGitResetActionDelegate() = default;
    // Offers the automatic stash; the answer goes to the action (save or skip).
    virtual void resetActionNeedsAutoStash(VLGitResetAction& action) = 0;
};
