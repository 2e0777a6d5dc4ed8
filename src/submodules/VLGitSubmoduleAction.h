#pragma once

#include "VLGitAction.h"

class VLGitSubmoduleManager;

// Base of the submodule actions: each runs one command of the repository's submodule manager and
// ends on the main queue with its outcome; the submodules and the working tree are reloaded
// afterwards, success or not, since a failed clone or checkout may have left part of its work.
class VLGitSubmoduleAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

    // Nothing is undone or redone while a submodule command changes the checkouts.
    bool needsLockUndo() const override { return true; }

protected:
    VLGitSubmoduleManager& submoduleManager();
    // The manager command's handler: ends the action on the main queue.
    CompletionHandler mainQueueEndingHandler();
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;
};
