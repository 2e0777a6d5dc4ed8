#pragma once

#include "ManagedObject.h"

class ManagedObjectContext;
class VLGitRepository;

// A repository's GPG signing settings.
class VLGitGPGConfig : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitGPGConfig"); }
    // Inserts a new configuration, signing disabled, without saving.
    static std::shared_ptr<VLGitGPGConfig> createWithManagedObjectContext(ManagedObjectContext& context);

    bool isSigningEnabled() const { return boolValue(QStringLiteral("signingEnabled")); }
    void setSigningEnabled(bool enabled) { setValue(QStringLiteral("signingEnabled"), enabled); }
    QString programPath() const { return stringValue(QStringLiteral("programPath")); }
    void setProgramPath(const QString& path) { setValue(QStringLiteral("programPath"), path); }
    std::shared_ptr<VLGitRepository> repository() const;

    // Signing is on exactly when "commit.gpgsign" is "true"; the program follows "gpg.program".
    void updateWithGitConfigValues(const QVariantMap& values);
};
