#pragma once

#include <memory>

class KDViewController;
class VLGitSubmodule;

// The settings of one submodule as the submodule view shows them: the view controller to show and
// the submodule it is about, handed in whenever the shown submodule changes.
class VLSubmoduleSettingsViewControlling {
public:
    virtual ~VLSubmoduleSettingsViewControlling() = default;
    virtual KDViewController& settingsViewController() = 0;
    virtual void setSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule) = 0;
};
