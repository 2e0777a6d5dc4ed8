#pragma once

#include "ManagedObject.h"

class ManagedObjectContext;

// One of the user's secret GPG keys as gpg lists it; the fingerprint is its identity against the
// listing, name and e-mail those of its first user ID.
class VLGPGKey : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGPGKey"); }
    // Inserts a record without saving.
    static std::shared_ptr<VLGPGKey> gpgKeyWithFingerprint(const QString& fingerprint,
                                                           const QString& username, const QString& email,
                                                           ManagedObjectContext& context);
    // Oldest first; on the context's queue.
    static std::optional<QList<std::shared_ptr<VLGPGKey>>>
    fetchAllGPGKeysSortedByCreationDate(ManagedObjectContext& context, ErrorPtr* error);

    // The one key a "user.signingkey" value names: the full fingerprint or its last 16 or 8 hex
    // digits (its own or a signing subkey's), any case, with or without "0x" and a trailing "!"; or, as gpg
    // reads any other value, its user ID: "<e-mail>" exactly, "@text" within the e-mail, "=Name <e-mail>"
    // exactly, else any part of "Name <e-mail>" in any case. None when no key or several match.
    static std::shared_ptr<VLGPGKey> gpgKeyMatchingSigningKey(const QString& signingKey,
                                                              const QList<std::shared_ptr<VLGPGKey>>& keys);
    bool matchesSigningKey(const QString& signingKey) const;
    // The key ID part of that rule, for a fingerprint that has no record.
    static bool fingerprintMatchesSigningKey(const QString& fingerprint, const QString& signingKey);

    QString identifier() const { return stringValue(QStringLiteral("identifier")); }
    QString fingerprint() const { return stringValue(QStringLiteral("fingerprint")); }
    // Of the subkeys that could sign at the last listing, which a signing key may name instead.
    QStringList signingSubkeyFingerprints() const;
    void setSigningSubkeyFingerprints(const QStringList& fingerprints);
    QString username() const { return stringValue(QStringLiteral("username")); }
    void setUsername(const QString& username) { setValue(QStringLiteral("username"), username); }
    QString email() const { return stringValue(QStringLiteral("email")); }
    void setEmail(const QString& email) { setValue(QStringLiteral("email"), email); }
    QDateTime creationDate() const { return dateValue(QStringLiteral("creationDate")); }
    // The last 16 hex digits, as gpg's long key ID.
    QString shortFingerprint() const { return fingerprint().right(16); }

protected:
    void awakeFromInsert() override;
    void willSave() override;
};
