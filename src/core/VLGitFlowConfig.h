/*
 * Stores git-flow's branch names and prefixes as string values of a managed object, read and
 * written under textual keys. The object has no fields of its own, so the accessors go straight to
 * the inherited value storage. The defaults stand apart from that storage: neither the getters nor
 * the insertion applies them.
 */
#pragma once

#include "ManagedObject.h"

// Forward declarations are enough, as these types appear here only in a reference and in shared
// pointers.
class ManagedObjectContext;
class VLGitRepository;

// A repository's git-flow configuration; present once git-flow is set up.
class VLGitFlowConfig : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitFlowConfig"); }
    // Inserts a new configuration without saving.
    static std::shared_ptr<VLGitFlowConfig>
    gitFlowConfigWithManagedObjectContext(ManagedObjectContext& context);

    // What the configure dialogue offers for a blank field; the version-tag prefix has none.
    static QString masterBranchDefault() { return QStringLiteral("master"); }
    static QString developBranchDefault() { return QStringLiteral("develop"); }
    static QString featureBranchPrefixDefault() { return QStringLiteral("feature/"); }
    static QString releaseBranchPrefixDefault() { return QStringLiteral("release/"); }
    static QString hotfixBranchPrefixDefault() { return QStringLiteral("hotfix/"); }
    static QString supportBranchPrefixDefault() { return QStringLiteral("support/"); }
    // A null string, so a caller that fills blanks from the defaults still ends up with no prefix
    // for version tags.
    static QString versionTagPrefixDefault() { return {}; }

    // Returns what is stored, without falling back to masterBranchDefault(); the other getters do
    // likewise. Each getter and its setter must spell the key identically, as the compiler cannot
    // notice a difference between two strings.
    QString masterBranch() const { return stringValue(QStringLiteral("masterBranch")); }
    void setMasterBranch(const QString& name) { setValue(QStringLiteral("masterBranch"), name); }
    QString developBranch() const { return stringValue(QStringLiteral("developBranch")); }
    void setDevelopBranch(const QString& name) { setValue(QStringLiteral("developBranch"), name); }
    QString featureBranchPrefix() const { return stringValue(QStringLiteral("featureBranchPrefix")); }
    void setFeatureBranchPrefix(const QString& prefix)
    {
        setValue(QStringLiteral("featureBranchPrefix"), prefix);
    }
    QString releaseBranchPrefix() const { return stringValue(QStringLiteral("releaseBranchPrefix")); }
    void setReleaseBranchPrefix(const QString& prefix)
    {
        setValue(QStringLiteral("releaseBranchPrefix"), prefix);
    }
    QString hotfixBranchPrefix() const { return stringValue(QStringLiteral("hotfixBranchPrefix")); }
    void setHotfixBranchPrefix(const QString& prefix)
    {
        setValue(QStringLiteral("hotfixBranchPrefix"), prefix);
    }
    QString supportBranchPrefix() const { return stringValue(QStringLiteral("supportBranchPrefix")); }
    void setSupportBranchPrefix(const QString& prefix)
    {
        setValue(QStringLiteral("supportBranchPrefix"), prefix);
    }
    QString versionTagPrefix() const { return stringValue(QStringLiteral("versionTagPrefix")); }
    void setVersionTagPrefix(const QString& prefix) { setValue(QStringLiteral("versionTagPrefix"), prefix); }
    std::shared_ptr<VLGitRepository> repository() const;
};
