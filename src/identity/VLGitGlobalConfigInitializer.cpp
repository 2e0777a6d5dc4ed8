#include "VLGitGlobalConfigInitializer.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "UserDefaults.h"
#include "VLGitGPGConfig.h"
#include "VLGitGlobalConfigManager.h"
#include "VLGitUser.h"
#include "VLGitUserProfilesInitializer.h"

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
    fetchGlobalRecordsIfNeeded(*context);
    // A returning start has the last run's records: the reload as the first window opens brings
    // them up to date, and tells of a change, without the start waiting for git. Until the first
    // profile is made from the identity, the start reads it now for the profiles' step.
    const bool profilesAwaitIdentity = !UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsUserProfilesInitialized));
    if (VLGitUser::globalUser() && VLGitGPGConfig::globalConfig() && !profilesAwaitIdentity)
        return true;
    // On a first run there are no records yet: the reload makes them and the second fetch finds them.
    VLGitGlobalConfigManager::sharedManager().reloadGlobalConfig(error);
    fetchGlobalRecordsIfNeeded(*context);
    return true;
}

void VLGitGlobalConfigInitializer::uninitialize()
{
    VLGitUser::setGlobalUser(nullptr);
    VLGitGPGConfig::setGlobalConfig(nullptr);
}
