#pragma once

#include "ManagedObject.h"

class ManagedObjectContext;
class VLGitRepository;

// A repository's own Git identity; empty fields are unset.
class VLGitUser : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitUser"); }
    // Inserts a new user without saving.
    static std::shared_ptr<VLGitUser> gitUserWithManagedObjectContext(ManagedObjectContext& context);

    QString name() const { return stringValue(QStringLiteral("name")); }
    void setName(const QString& name) { setValue(QStringLiteral("name"), name); }
    QString email() const { return stringValue(QStringLiteral("email")); }
    void setEmail(const QString& email) { setValue(QStringLiteral("email"), email); }
    QString gpgKeyFingerprint() const { return stringValue(QStringLiteral("gpgKeyFingerprint")); }
    void setGpgKeyFingerprint(const QString& fingerprint)
    {
        setValue(QStringLiteral("gpgKeyFingerprint"), fingerprint);
    }
    std::shared_ptr<VLGitRepository> repository() const;
};
