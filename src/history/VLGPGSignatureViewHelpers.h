#pragma once

#include <QString>
#include <optional>

class VLGPGSignature;

// What a commit's signature shows in the detail.
class VLGPGSignatureViewHelpers {
public:
    // A checked signature with a user, an e-mail and a key to name.
    static bool canDisplayGPGKeyInfoForSignature(const std::optional<VLGPGSignature>& signature);
    // Empty for an unknown status or no signature.
    static QString statusStringForSignature(const VLGPGSignature& signature);
    // The short form of the fingerprint, else of the signing key; empty when both are too short.
    static QString shortKeyIDForSignature(const VLGPGSignature& signature);
    // A gpg key's last 8 characters; an ssh key's whole "SHA256:…" fingerprint, the form ssh-keygen
    // and hosting services show (its last characters name nothing a user knows). Empty for a
    // shorter text.
    static QString shortKeyID(const std::optional<QString>& key);
    // git names an ssh signature's key by its fingerprint, never a gpg key ID.
    static bool isSSHSignature(const VLGPGSignature& signature);
};
