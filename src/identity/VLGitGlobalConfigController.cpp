/*
 * Performs the reload action through the shared action manager, logs a failure and then passes the
 * outcome to the caller's handler.
 */
#include "VLGitGlobalConfigController.h"

#include "Assert.h"
#include "VLActionManager.h"
#include "VLGitReloadGlobalConfigAction.h"
#include "VLLog.h"

VLGitGlobalConfigController& VLGitGlobalConfigController::sharedController()
{
    // Built on the first call and kept until the program ends.
    static VLGitGlobalConfigController controller;
    return controller;
}

void VLGitGlobalConfigController::reload()
{
    reloadWithCompletionHandler({});
}

void VLGitGlobalConfigController::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    VLActionManager::sharedManager().performAction(
        std::make_shared<VLGitReloadGlobalConfigAction>(),
        [completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            if (error)
                VLLog::write(VLLog::Category::Default,
                             QStringLiteral("Reloading the global Git configuration failed: %1")
                                 .arg(error->debugDescription()));
            // reload() passes an empty handler, and calling an empty std::function throws; a given
            // handler runs on success and failure alike.
            if (completionHandler)
                completionHandler(error);
        });
}
