#pragma once

#include <QByteArray>
#include <QString>

// An ed25519 key pair made by ssh-keygen: the private key at path(), the public one beside it at
// "<path>.pub". The path must not exist yet: ssh-keygen would ask whether to overwrite it.
class SSHKeyPair {
public:
    // Without passphrase when it is empty; with ssh-keygen's own comment (user@host) when the
    // comment is empty.
    explicit SSHKeyPair(const QString& path, const QString& passphrase = {}, const QString& comment = {});

    // False, with ssh-keygen's reason in error(), when the pair was not made.
    bool isMade() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    const QString& path() const { return m_path; }
    QString publicKeyPath() const { return m_path + QStringLiteral(".pub"); }
    // The public key's line, as authorized_keys and allowed-signers files take it.
    QByteArray publicKey() const;
    // As ssh-keygen -l prints it: "SHA256:<43 characters>", or "MD5:<16 pairs>" for "md5".
    QString fingerprint(const QString& hash = QStringLiteral("sha256")) const;

private:
    QString m_path;
    QString m_error;
};
