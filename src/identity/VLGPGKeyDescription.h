#pragma once

#include <QString>

// A secret key as gpg lists it: its primary fingerprint and one user ID's name, e-mail and validity.
struct VLGPGKeyDescription {
    QString fingerprint;
    QString username;
    QString email;
    QString validity;
    // gpg's capabilities of the whole key hold "S" only while one of its keys can still sign.
    bool canSign = false;
    bool operator==(const VLGPGKeyDescription&) const = default;
};
