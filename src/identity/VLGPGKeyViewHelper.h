#pragma once

#include "Error.h"

#include <QString>

class VLGPGKey;

// How a key reads on one line wherever keys are listed, so that every pop-up names a key alike.
class VLGPGKeyViewHelper {
public:
    // "Name <e-mail> (last 8 hex digits of the fingerprint)".
    static QString singleLineDescriptionForKey(const VLGPGKey& key);
    // The last 8 characters; empty for a shorter text.
    static QString shortFingerprintFromFingerprint(const QString& fingerprint);
    // A configured signing key that matches no key offered for signing: why gpg will not sign with
    // it ("GPG Key Expired: Name <e-mail> (…)") when gpg keeps it; an ssh key as "SSH Key: " and its
    // short description; else "GPG Key Not Found".
    static QString titleOfUnmatchedSigningKey(const QString& signingKey);
    // git passes on no word of gpg's refusal: a signing failure with the signing key one that the
    // last key listing found gpg will not sign with reads why, and where to choose another key,
    // before a reason the error gives of its own. Any other error comes back as it is.
    static ErrorPtr signingErrorSayingWhy(const ErrorPtr& error, const QString& signingKey);
    // Whether a configured signing key is an ssh key (git signs with one under "gpg.format=ssh"):
    // "key::…", a bare "ssh-… base64" line, or a path to its public key.
    static bool isSSHSigningKey(const QString& signingKey);
    // A configured signing key as its owner knows it: a gpg key's last 8 characters; an ssh key
    // (a path to its public key, or the key itself) by its file name or comment and its
    // fingerprint's first characters as ssh-keygen and hosting services show it ("SHA256:abcdefgh…").
    static QString shortDescriptionOfSigningKey(const QString& signingKey);
};
