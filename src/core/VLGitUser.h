#pragma once

#include "ManagedObject.h"

class ManagedObjectContext;
class VLGitRepository;

// A Git identity; empty fields are unset. A repository's own record mirrors what git uses in it;
// the one record without a repository mirrors the user's global settings.
class VLGitUser : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitUser"); }
    // Inserts a new user without saving.
    static std::shared_ptr<VLGitUser> gitUserWithManagedObjectContext(ManagedObjectContext& context);
    // The first user without a repository; none is an error (ObjectNotFound). On the context's queue.
    static std::shared_ptr<VLGitUser> fetchGlobalUserWith(ManagedObjectContext& context, ErrorPtr* error);
    // The main context's global record, set at start-up; null before. Main thread only.
    static std::shared_ptr<VLGitUser> globalUser();
    static void setGlobalUser(std::shared_ptr<VLGitUser> user);

    QString name() const { return stringValue(QStringLiteral("name")); }
    void setName(const QString& name) { setValue(QStringLiteral("name"), name); }
    QString email() const { return stringValue(QStringLiteral("email")); }
    void setEmail(const QString& email) { setValue(QStringLiteral("email"), email); }
    QString gpgKeyFingerprint() const { return stringValue(QStringLiteral("gpgKeyFingerprint")); }
    void setGpgKeyFingerprint(const QString& fingerprint)
    {
        setValue(QStringLiteral("gpgKeyFingerprint"), fingerprint);
    }
    // "Name <email>", as git writes an identity.
    QString displayName() const;
    std::shared_ptr<VLGitRepository> repository() const;
};
