#pragma once

#include <QString>
#include <memory>

class VLGitUserProfile;

// Rules shared by the views of user profiles.
class VLGitUserProfileViewHelper {
public:
    // The profile's name and e-mail are the global identity's and its key is the global signing key
    // in any letter case (both without a key counts as the same). Main thread only.
    static bool profileRepresentsGlobalUser(const VLGitUserProfile& profile);
    // The same rule for any identity (a repository's).
    static bool profileRepresentsUser(const VLGitUserProfile& profile, const QString& name,
                                      const QString& email, const QString& gpgKeyFingerprint);
};
