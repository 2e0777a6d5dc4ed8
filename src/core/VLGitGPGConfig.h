#pragma once

#include "ManagedObject.h"

class ManagedObjectContext;
class VLGitRepository;

// GPG signing settings: a repository's, or, for the one record without a repository, the user's
// global ones.
class VLGitGPGConfig : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitGPGConfig"); }
    // Inserts a new configuration, signing disabled, without saving.
    static std::shared_ptr<VLGitGPGConfig> createWithManagedObjectContext(ManagedObjectContext& context);
    // The first configuration without a repository; none is an error (ObjectNotFound). On the
    // context's queue.
    static std::shared_ptr<VLGitGPGConfig> fetchGlobalGPGConfigWith(ManagedObjectContext& context,
                                                                    ErrorPtr* error);
    // The main context's global record, set at start-up; null before. Main thread only.
    static std::shared_ptr<VLGitGPGConfig> globalConfig();
    static void setGlobalConfig(std::shared_ptr<VLGitGPGConfig> config);

    bool isSigningEnabled() const { return boolValue(QStringLiteral("signingEnabled")); }
    void setSigningEnabled(bool enabled) { setValue(QStringLiteral("signingEnabled"), enabled); }
    QString programPath() const { return stringValue(QStringLiteral("programPath")); }
    void setProgramPath(const QString& path) { setValue(QStringLiteral("programPath"), path); }
    std::shared_ptr<VLGitRepository> repository() const;

    // Signing follows "commit.gpgsign" read as git reads a boolean ("yes" signs as "true" does;
    // a value git refuses counts as off); the program follows "gpg.program".
    void updateWithGitConfigValues(const QVariantMap& values);
};
