/*
 * Holds one factory for the whole process in a function-local static, made on first use;
 * setFactory() replaces it, and a null repository yields no page.
 */
#include "VLSubmoduleSettingsPageFactory.h"

VLSubmoduleSettingsPageFactory::Factory& VLSubmoduleSettingsPageFactory::factory()
{
    static Factory installed;
    return installed;
}

void VLSubmoduleSettingsPageFactory::setFactory(Factory factory)
{
    VLSubmoduleSettingsPageFactory::factory() = std::move(factory);
}

std::unique_ptr<VLSubmoduleSettingsViewControlling>
VLSubmoduleSettingsPageFactory::makeSettingsViewController(const std::shared_ptr<VLGitRepository>& repository)
{
    return factory() && repository ? factory()(repository) : nullptr;
}
