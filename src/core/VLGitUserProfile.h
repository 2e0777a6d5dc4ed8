#pragma once

#include "ManagedObject.h"

class ManagedObjectContext;

// A named identity the user switches between: name, e-mail and optionally a signing key. The key
// is kept by fingerprint, so a key that leaves gpg's listing for a while (another GNUPGHOME, a
// renewed key) links again once it is back.
class VLGitUserProfile : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitUserProfile"); }
    // Inserts a record without saving.
    static std::shared_ptr<VLGitUserProfile>
    gitUserProfileWithTitle(const QString& title, const QString& name, const QString& email,
                            const QString& gpgKeyFingerprint, ManagedObjectContext& context);
    // Oldest first; on the context's queue.
    static std::optional<QList<std::shared_ptr<VLGitUserProfile>>>
    fetchAllGitUserProfiles(ManagedObjectContext& context, ErrorPtr* error);

    QString identifier() const { return stringValue(QStringLiteral("identifier")); }
    QDateTime creationDate() const { return dateValue(QStringLiteral("creationDate")); }
    QString title() const { return stringValue(QStringLiteral("title")); }
    void setTitle(const QString& title) { setValue(QStringLiteral("title"), title); }
    QString name() const { return stringValue(QStringLiteral("name")); }
    void setName(const QString& name) { setValue(QStringLiteral("name"), name); }
    QString email() const { return stringValue(QStringLiteral("email")); }
    void setEmail(const QString& email) { setValue(QStringLiteral("email"), email); }
    // Empty for a profile without a key.
    QString gpgKeyFingerprint() const { return stringValue(QStringLiteral("gpgKeyFingerprint")); }
    void setGpgKeyFingerprint(const QString& fingerprint)
    {
        setValue(QStringLiteral("gpgKeyFingerprint"), fingerprint);
    }

protected:
    void awakeFromInsert() override;
    void willSave() override;
};
