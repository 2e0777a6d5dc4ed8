#include "VLGitUserProfileViewHelper.h"

#include "VLGitUser.h"
#include "VLGitUserProfile.h"

bool VLGitUserProfileViewHelper::profileRepresentsGlobalUser(const VLGitUserProfile& profile)
{
    const auto user = VLGitUser::globalUser();
    return user && profile.name() == user->name() && profile.email() == user->email() &&
           profile.gpgKeyFingerprint().toLower() == user->gpgKeyFingerprint().toLower();
}
