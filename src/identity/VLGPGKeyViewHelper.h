#pragma once

#include <QString>

class VLGPGKey;

// How a key reads on one line wherever keys are listed, so that every pop-up names a key alike.
class VLGPGKeyViewHelper {
public:
    // "Name <e-mail> (last 8 hex digits of the fingerprint)".
    static QString singleLineDescriptionForKey(const VLGPGKey& key);
    // The last 8 characters; empty for a shorter text.
    static QString shortFingerprintFromFingerprint(const QString& fingerprint);
};
