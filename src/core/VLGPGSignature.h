#pragma once

#include <QString>
#include <optional>

struct ZODivGPGSignature;

// The signature of a commit and what checking it gave, with the given status numbers.
class VLGPGSignature {
public:
    enum class Status : int {
        Unknown = 0,
        Good = 1,
        Bad = 2,
        UnknownValidity = 3,
        SignatureExpired = 4,
        KeyExpired = 5,
        KeyRevoked = 6,
        CannotBeChecked = 7,
        NoSignature = 8,
    };

    VLGPGSignature() = default; // status Unknown, no fields
    VLGPGSignature(std::optional<QString> username, std::optional<QString> email,
                   std::optional<QString> fingerprint, std::optional<QString> signingKey, Status status);
    static VLGPGSignature gpgSignatureWithZODivGPGSignature(const ZODivGPGSignature& signature);

    const std::optional<QString>& username() const { return m_username; }
    const std::optional<QString>& email() const { return m_email; }
    const std::optional<QString>& fingerprint() const { return m_fingerprint; }
    const std::optional<QString>& signingKey() const { return m_signingKey; }
    Status status() const { return m_status; }
    // Good, or good of a key whose trust is not known: both were made by the key they name.
    bool isGoodSignature() const { return m_status == Status::Good || m_status == Status::UnknownValidity; }
    bool isSigned() const { return m_status != Status::Unknown && m_status != Status::NoSignature; }

private:
    std::optional<QString> m_username;
    std::optional<QString> m_email;
    std::optional<QString> m_fingerprint;
    std::optional<QString> m_signingKey;
    Status m_status = Status::Unknown;
};
