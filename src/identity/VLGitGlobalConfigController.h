#pragma once

#include "Error.h"

#include <functional>

// Runs the reload of the global identity and signing records as an action, at launch and at each
// activation of the application. A failed reload keeps the records as they are and is logged.
// Main thread only.
class VLGitGlobalConfigController {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;
    static VLGitGlobalConfigController& sharedController();

    void reload();
    void reloadWithCompletionHandler(CompletionHandler completionHandler);

private:
    VLGitGlobalConfigController() = default;
};
