/*
 * Keeps one menu provider for all identity rows; installing another replaces it.
 */
#include "VLSettingsGitUserItem.h"

namespace {

VLSettingsGitUserItem::UserProfilesMenuProvider& provider()
{
    // Built on the first call, and empty until a provider is installed.
    static VLSettingsGitUserItem::UserProfilesMenuProvider installed;
    return installed;
}

} // namespace

void VLSettingsGitUserItem::setUserProfilesMenuProvider(UserProfilesMenuProvider menuProvider)
{
    provider() = std::move(menuProvider);
}

const VLSettingsGitUserItem::UserProfilesMenuProvider& VLSettingsGitUserItem::userProfilesMenuProvider()
{
    return provider();
}
