#include "VLGPGKeyViewHelper.h"

#include "VLGPGKey.h"

QString VLGPGKeyViewHelper::singleLineDescriptionForKey(const VLGPGKey& key)
{
    return QStringLiteral("%1 <%2> (%3)")
        .arg(key.username(), key.email(), shortFingerprintFromFingerprint(key.fingerprint()));
}

QString VLGPGKeyViewHelper::shortFingerprintFromFingerprint(const QString& fingerprint)
{
    return fingerprint.size() >= 8 ? fingerprint.right(8) : QString();
}
