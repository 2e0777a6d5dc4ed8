#pragma once

// On: the Git Config and User Profiles panes warn when a signing key's e-mail is not the
// identity's, and committing with such a key asks first.
inline constexpr char VLUserDefaultsEnsureGPGKeyEmailMatchesCommitterEmail[] =
    "VLUserDefaultsEnsureGPGKeyEmailMatchesCommitterEmail";

// The defaults of the settings the preference panes introduce.
class VLUserPreferencesDefaults {
public:
    static void registerDefaults();
};
