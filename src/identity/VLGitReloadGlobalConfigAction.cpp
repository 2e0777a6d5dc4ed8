/*
 * Starts a reload that does not block, and ends the action as finished or failed when the reload's
 * handler runs.
 */
#include "VLGitReloadGlobalConfigAction.h"

#include "VLGitGlobalConfigManager.h"

void VLGitReloadGlobalConfigAction::main()
{
    // Held weakly, so a pending reload does not keep the action alive; if it is gone by then, the
    // result is dropped.
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    VLGitGlobalConfigManager::sharedManager().reloadGlobalConfigWithCompletionHandler(
        [weakSelf](const ErrorPtr& error) {
            const auto self = std::static_pointer_cast<VLGitReloadGlobalConfigAction>(weakSelf.lock());
            if (!self)
                return;
            if (error)
                self->actionDidFailWithError(error);
            else
                self->actionDidFinish();
        });
}
