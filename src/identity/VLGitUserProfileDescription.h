#pragma once

#include <QString>

// The values of a user profile, as edited or as kept in the backup file.
struct VLGitUserProfileDescription {
    QString title;
    QString name;
    QString email;
    QString gpgKeyFingerprint; // empty: no key
    bool operator==(const VLGitUserProfileDescription&) const = default;
};
