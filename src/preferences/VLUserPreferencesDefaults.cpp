/*
 * Gives the check of GPG key emails against the committer's the default true.
 */
#include "VLUserPreferencesDefaults.h"

#include "UserDefaults.h"

void VLUserPreferencesDefaults::registerDefaults()
{
    UserDefaults::standardUserDefaults().registerDefaults({
        {QString::fromLatin1(VLUserDefaultsEnsureGPGKeyEmailMatchesCommitterEmail), true},
    });
}
