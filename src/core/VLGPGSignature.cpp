/*
 * Turns the signature fields read from git into a value with optional parts. The signer text is
 * split into name and e-mail, empty fields become absent ones, and git's status letter is mapped
 * to an enumerator.
 */
#include "VLGPGSignature.h"

#include "ZODivGPGSignature.h"

namespace {
std::optional<QString> valueUnlessEmpty(const QString& value)
{
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

// A letter outside the list becomes Unknown, which differs from NoSignature for 'N'.
VLGPGSignature::Status statusFromGitStatus(char status)
{
    switch (status) {
    case 'G':
        return VLGPGSignature::Status::Good;
    case 'B':
        return VLGPGSignature::Status::Bad;
    case 'U':
        return VLGPGSignature::Status::UnknownValidity;
    case 'X':
        return VLGPGSignature::Status::SignatureExpired;
    case 'Y':
        return VLGPGSignature::Status::KeyExpired;
    case 'R':
        return VLGPGSignature::Status::KeyRevoked;
    case 'E':
        return VLGPGSignature::Status::CannotBeChecked;
    case 'N':
        return VLGPGSignature::Status::NoSignature;
    default:
        return VLGPGSignature::Status::Unknown;
    }
}
} // namespace

VLGPGSignature::VLGPGSignature(std::optional<QString> username, std::optional<QString> email,
                               std::optional<QString> fingerprint, std::optional<QString> signingKey,
                               Status status)
    : m_username(std::move(username))
    , m_email(std::move(email))
    , m_fingerprint(std::move(fingerprint))
    , m_signingKey(std::move(signingKey))
    , m_status(status)
{
}

VLGPGSignature VLGPGSignature::gpgSignatureWithZODivGPGSignature(const ZODivGPGSignature& signature)
{
    // "%GS" is the key's user ID, "Name <e-mail>" by convention.
    QString username = signature.signer.trimmed();
    QString email;
    // Searching from the end lets the name itself contain a "<".
    const qsizetype open = username.lastIndexOf(QLatin1Char('<'));
    // Without a closing bracket at the end, the whole text stays the name and the e-mail is
    // absent.
    if (open >= 0 && username.endsWith(QLatin1Char('>'))) {
        email = username.mid(open + 1, username.size() - open - 2);
        username = username.left(open).trimmed();
    }
    return VLGPGSignature(valueUnlessEmpty(username), valueUnlessEmpty(email),
                          valueUnlessEmpty(signature.fingerprint), valueUnlessEmpty(signature.signingKey),
                          statusFromGitStatus(signature.status));
}
