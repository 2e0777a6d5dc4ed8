/*
 * Decides what a commit's signature shows: whether its key can be named, the translated status
 * text and a short form of the key. The functions keep no state and read the signature alone.
 * Where a key is shortened the fingerprint is tried before the signing key, and the "SHA256:"
 * prefix tells an ssh key from a gpg key.
 */
#include "VLGPGSignatureViewHelpers.h"

#include "VLGPGSignature.h"

#include <QCoreApplication>

namespace {

constexpr QLatin1String SSHFingerprintPrefix("SHA256:");

bool isFilled(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

bool VLGPGSignatureViewHelpers::canDisplayGPGKeyInfoForSignature(const std::optional<VLGPGSignature>& signature)
{
    if (!signature)
        return false;
    const auto status = signature->status();
    // Ruled out before the fields are read: a key may be named even where its signature could not
    // be checked.
    if (status == VLGPGSignature::Status::CannotBeChecked || status == VLGPGSignature::Status::NoSignature)
        return false;
    // A user ID need not hold an e-mail: gpg checked the signature of a key it holds all the same.
    return (isFilled(signature->username()) || isFilled(signature->email())) &&
           (isFilled(signature->fingerprint()) || isFilled(signature->signingKey()));
}

QString VLGPGSignatureViewHelpers::statusStringForSignature(const VLGPGSignature& signature)
{
    // The literals are the lookup keys of the translations, so rewording one loses its translated
    // text.
    const char* text = nullptr;
    switch (signature.status()) {
    case VLGPGSignature::Status::Good: text = "Signature Good"; break;
    case VLGPGSignature::Status::Bad: text = "Signature Bad"; break;
    case VLGPGSignature::Status::UnknownValidity: text = "Unknown Validity"; break;
    case VLGPGSignature::Status::SignatureExpired: text = "Signature Expired"; break;
    case VLGPGSignature::Status::KeyExpired: text = "Key Expired"; break;
    case VLGPGSignature::Status::KeyRevoked: text = "Key Revoked"; break;
    case VLGPGSignature::Status::CannotBeChecked: text = "Signature Cannot Be Checked"; break;
    default: return QString();
    }
    return QCoreApplication::translate("VLGPGSignatureViewHelpers", text);
}

QString VLGPGSignatureViewHelpers::shortKeyIDForSignature(const VLGPGSignature& signature)
{
    // A missing fingerprint, or one of 5 characters, shortens to an empty text, and the loop goes
    // on to the signing key.
    for (const auto& key : {signature.fingerprint(), signature.signingKey()})
        if (const QString shown = shortKeyID(key); !shown.isEmpty())
            return shown;
    return QString();
}

QString VLGPGSignatureViewHelpers::shortKeyID(const std::optional<QString>& key)
{
    // The bare prefix "SHA256:" has 7 characters and so fails here too. A gpg key ending in
    // "0189ABCDEF" gives "89ABCDEF".
    if (!key || key->size() < 8)
        return QString();
    return key->startsWith(SSHFingerprintPrefix) ? *key : key->right(8);
}

bool VLGPGSignatureViewHelpers::isSSHSignature(const VLGPGSignature& signature)
{
    for (const auto& key : {signature.fingerprint(), signature.signingKey()})
        if (key && key->startsWith(SSHFingerprintPrefix))
            return true;
    return false;
}
