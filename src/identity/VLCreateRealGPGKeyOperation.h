#pragma once

#include "VLOperation.h"

#include <QByteArray>

// Has gpg make a secret key for "username <email>" with gpg's default algorithm, protected by the
// passphrase, which reaches gpg only on its standard input and is wiped once written. Its result
// is the new key's fingerprint, as gpg announces it, so no older key of the same identity is
// taken for it.
class VLCreateRealGPGKeyOperation : public VLOperation {
public:
    VLCreateRealGPGKeyOperation(QString gpgPath, QString username, QString email, QByteArray password);
    ~VLCreateRealGPGKeyOperation() override;

    QString title() const override;
    // Empty until it succeeded.
    QString createdKeyFingerprint() const;
    // "default" unless set; tests pick a quick one.
    void setAlgorithm(const QString& algorithm) { m_algorithm = algorithm; }

protected:
    void execute() override;

private:
    const QString m_gpgPath;
    const QString m_username;
    const QString m_email;
    QByteArray m_password;
    QString m_algorithm = QStringLiteral("default");
    mutable std::mutex m_mutex;
    QString m_createdKeyFingerprint;
};
