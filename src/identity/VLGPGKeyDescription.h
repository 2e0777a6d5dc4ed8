#pragma once

#include <QString>
#include <QStringList>

// A secret key as gpg lists it: its primary fingerprint and one user ID's name, e-mail and validity.
struct VLGPGKeyDescription {
    QString fingerprint;
    QString username;
    QString email;
    QString validity;
    // gpg's capabilities of the whole key hold "S" only while one of its keys can still sign.
    bool canSign = false;
    // The fingerprints of its subkeys that can sign now: "user.signingkey" may name one of them
    // (with a trailing "!", gpg signs with that subkey alone).
    QStringList signingSubkeyFingerprints;
    bool operator==(const VLGPGKeyDescription&) const = default;
};
