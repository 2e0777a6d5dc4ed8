/*
 * Compares a profile with an identity by name, e-mail and key; the global check fetches the global
 * user and hands its three values to the general one.
 */
#include "VLGitUserProfileViewHelper.h"

#include "VLGitUser.h"
#include "VLGitUserProfile.h"

bool VLGitUserProfileViewHelper::profileRepresentsGlobalUser(const VLGitUserProfile& profile)
{
    const auto user = VLGitUser::globalUser();
    // Without a global user no profile matches.
    return user && profileRepresentsUser(profile, user->name(), user->email(), user->gpgKeyFingerprint());
}

bool VLGitUserProfileViewHelper::profileRepresentsUser(const VLGitUserProfile& profile, const QString& name,
                                                       const QString& email, const QString& gpgKeyFingerprint)
{
    return profile.name() == name && profile.email() == email &&
           profile.gpgKeyFingerprint().toLower() == gpgKeyFingerprint.toLower();
}
