#pragma once

#include "VLGitAction.h"

#include <functional>

class VLGitRemoteManager;

// Base of the remote actions: each step of the manager comes back on the main queue, the action
// held weakly, and a failure ends the action. Every remote action reloads the remotes afterwards,
// also when it failed, so that a partial change shows.
class VLGitRemoteAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

    // Undo waits for the whole command, whose steps run one after the other.
    bool needsLockUndo() const override { return true; }

protected:
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

    VLGitRemoteManager& remoteManager();
    // A handler for the manager that continues on the main queue with `next` on success, while the
    // action still lives (so `next` may use it).
    std::function<void(const ErrorPtr&)> continuation(std::function<void()> next);
};
