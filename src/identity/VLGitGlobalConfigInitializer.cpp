#include "VLGitGlobalConfigInitializer.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLGitGPGConfig.h"
#include "VLGitGlobalConfigManager.h"
#include "VLGitUser.h"

namespace {

void fetchGlobalRecordsIfNeeded(ManagedObjectContext& context)
{
    if (!VLGitUser::globalUser())
        VLGitUser::setGlobalUser(VLGitUser::fetchGlobalUserWith(context, nullptr));
    if (!VLGitGPGConfig::globalConfig())
        VLGitGPGConfig::setGlobalConfig(VLGitGPGConfig::fetchGlobalGPGConfigWith(context, nullptr));
}

} // namespace

bool VLGitGlobalConfigInitializer::initialize(ErrorPtr* error)
{
    VL_ASSERT_MAIN_THREAD();
    const auto context = ManagedObjectContext::mainContext();
    if (!context)
        return true;
    // On a first run there are no records yet: the reload makes them and the second fetch finds them.
    fetchGlobalRecordsIfNeeded(*context);
    VLGitGlobalConfigManager::sharedManager().reloadGlobalConfig(error);
    fetchGlobalRecordsIfNeeded(*context);
    return true;
}

void VLGitGlobalConfigInitializer::uninitialize()
{
    VLGitUser::setGlobalUser(nullptr);
    VLGitGPGConfig::setGlobalConfig(nullptr);
}
