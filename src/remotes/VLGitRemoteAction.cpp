/*
 * Gives remote actions a shared ending: both outcomes request a remotes reload before the base
 * class ends the action, and continuation() turns a manager's callback into one of the two.
 */
#include "VLGitRemoteAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitRemoteManager.h"

void VLGitRemoteAction::actionDidFinish()
{
    VL_ASSERT_MAIN_THREAD();
    setNeedsReloadRemotes(true);
    VLGitAction::actionDidFinish();
}

void VLGitRemoteAction::actionDidFailWithError(const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    setNeedsReloadRemotes(true);
    VLGitAction::actionDidFailWithError(error);
}

VLGitRemoteManager& VLGitRemoteAction::remoteManager()
{
    return manager<VLGitRemoteManager>();
}

std::function<void(const ErrorPtr&)> VLGitRemoteAction::continuation(std::function<void()> next)
{
    const std::weak_ptr<VLGitRemoteAction> weakSelf =
        std::static_pointer_cast<VLGitRemoteAction>(shared_from_this());
    return [weakSelf, next = std::move(next)](const ErrorPtr& error) {
        // The lock is taken inside the queued block, so an action released while it waited is
        // noticed; self then keeps it alive through next().
        MainQueue::async([weakSelf, next, error] {
            const auto self = weakSelf.lock();
            if (!self)
                return;
            if (error)
                self->actionDidFailWithError(error);
            else
                next();
        });
    };
}
