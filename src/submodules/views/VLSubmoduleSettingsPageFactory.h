#pragma once

#include "VLSubmoduleSettingsViewControlling.h"

#include <functional>
#include <memory>

class VLGitRepository;

// Makes the settings pages of the submodule view. The pages are the sidebar's, which lies above
// this area; its initializer installs the factory at start. Main thread.
class VLSubmoduleSettingsPageFactory {
public:
    using Factory = std::function<std::unique_ptr<VLSubmoduleSettingsViewControlling>(
        const std::shared_ptr<VLGitRepository>& repository)>;

    static void setFactory(Factory factory);
    // Null while none is installed.
    static std::unique_ptr<VLSubmoduleSettingsViewControlling>
    makeSettingsViewController(const std::shared_ptr<VLGitRepository>& repository);

private:
    static Factory& factory();
};
