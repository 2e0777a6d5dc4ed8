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
    // The last 8 characters of the fingerprint, else of the signing key; empty when both are shorter.
    static QString shortKeyIDForSignature(const VLGPGSignature& signature);
};
