#pragma once

#include "ManagedObject.h"
#include "VLGitEnumerations.h"

#include <QUrl>
#include <QVariantMap>

class ManagedObjectContext;
class VLGitRepository;
class VLGitSubmoduleCustomOptions;
class VLGitSubmoduleDefaultOptions;

// A submodule of a repository, kept in step with git by the submodule refresh alone;
// submoduleRepository is the record of the submodule's own folder. Both option records exist from
// the moment the record is inserted.
class VLGitSubmodule : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitSubmodule"); }
    static std::shared_ptr<VLGitSubmodule> submoduleWithObjectID(const ObjectID& objectID,
                                                                 ManagedObjectContext& context);

    QString name() const { return stringValue(QStringLiteral("name")); }
    void setName(const QString& name) { setValue(QStringLiteral("name"), name); }
    QString path() const { return stringValue(QStringLiteral("path")); }
    void setPath(const QString& path) { setValue(QStringLiteral("path"), path); }
    QString url() const { return stringValue(QStringLiteral("url")); }
    void setUrl(const QString& url) { setValue(QStringLiteral("url"), url); }
    // The origin remote's URL in the submodule's own repository.
    QString remoteUrl() const { return stringValue(QStringLiteral("remoteUrl")); }
    void setRemoteUrl(const QString& url) { setValue(QStringLiteral("remoteUrl"), url); }
    QString describe() const { return stringValue(QStringLiteral("describe")); }
    void setDescribe(const QString& describe) { setValue(QStringLiteral("describe"), describe); }
    // The commit checked out in the submodule, and the one the superproject's index records.
    QString commitHash() const { return stringValue(QStringLiteral("commitHash")); }
    void setCommitHash(const QString& hash) { setValue(QStringLiteral("commitHash"), hash); }
    // The branch checked out in the submodule; empty on a detached HEAD.
    QString headBranchName() const { return stringValue(QStringLiteral("headBranchName")); }
    void setHeadBranchName(const QString& name) { setValue(QStringLiteral("headBranchName"), name); }
    QString indexCommitHash() const { return stringValue(QStringLiteral("indexCommitHash")); }
    void setIndexCommitHash(const QString& hash) { setValue(QStringLiteral("indexCommitHash"), hash); }
    // Of an updated submodule, at most one of them not 0.
    quint64 updatedCommitsAhead() const
    {
        return quint64(integerValue(QStringLiteral("updatedCommitsAhead")));
    }
    void setUpdatedCommitsAhead(quint64 count)
    {
        setValue(QStringLiteral("updatedCommitsAhead"), qint64(count));
    }
    quint64 updatedCommitsBehind() const
    {
        return quint64(integerValue(QStringLiteral("updatedCommitsBehind")));
    }
    void setUpdatedCommitsBehind(quint64 count)
    {
        setValue(QStringLiteral("updatedCommitsBehind"), qint64(count));
    }
    quint64 numberOfDirtyChanges() const
    {
        return quint64(integerValue(QStringLiteral("numberOfDirtyChanges")));
    }
    void setNumberOfDirtyChanges(quint64 count)
    {
        setValue(QStringLiteral("numberOfDirtyChanges"), qint64(count));
    }
    VLGitSubmoduleStatus status() const
    {
        return VLGitSubmoduleStatus(integerValue(QStringLiteral("status")));
    }
    void setStatus(VLGitSubmoduleStatus status) { setValue(QStringLiteral("status"), qint64(status)); }
    bool isDirty() const { return boolValue(QStringLiteral("dirty")); }
    void setDirty(bool dirty) { setValue(QStringLiteral("dirty"), dirty); }
    // The effective settings: the local configuration's, else those of .gitmodules.
    VLGitSubmoduleRecurseSubmodulesOption recurseSubmodules() const
    {
        return VLGitSubmoduleRecurseSubmodulesOption(integerValue(QStringLiteral("recurseSubmodules")));
    }
    void setRecurseSubmodules(VLGitSubmoduleRecurseSubmodulesOption option)
    {
        setValue(QStringLiteral("recurseSubmodules"), qint64(option));
    }
    VLGitSubmoduleIgnoreMode ignore() const
    {
        return VLGitSubmoduleIgnoreMode(integerValue(QStringLiteral("ignore")));
    }
    void setIgnore(VLGitSubmoduleIgnoreMode mode) { setValue(QStringLiteral("ignore"), qint64(mode)); }
    VLGitSubmoduleUpdateStrategy updateStrategy() const
    {
        return VLGitSubmoduleUpdateStrategy(integerValue(QStringLiteral("updateStrategy")));
    }
    void setUpdateStrategy(VLGitSubmoduleUpdateStrategy strategy)
    {
        setValue(QStringLiteral("updateStrategy"), qint64(strategy));
    }

    std::shared_ptr<VLGitRepository> repository() const;
    std::shared_ptr<VLGitRepository> submoduleRepository() const;
    void setSubmoduleRepository(const std::shared_ptr<VLGitRepository>& repository);
    std::shared_ptr<VLGitSubmoduleDefaultOptions> defaultConfig() const;
    std::shared_ptr<VLGitSubmoduleCustomOptions> customConfig() const;

    bool isStatusUninitialized() const { return status() == VLGitSubmoduleStatus::Uninitialized; }
    bool isStatusClean() const { return status() == VLGitSubmoduleStatus::Clean; }
    bool isStatusUpdated() const { return status() == VLGitSubmoduleStatus::Updated; }
    bool isStatusUnmerged() const { return status() == VLGitSubmoduleStatus::Unmerged; }
    // Unknown and the missing states are not valid.
    bool isValid() const;
    // Initialised, or about to be: uninitialised with a URL in the local configuration.
    bool isRegistered() const;
    // The superproject's folder with the path appended, normalised; empty without a repository.
    QUrl absoluteFileURL() const;
    QString absoluteFilePath() const { return absoluteFileURL().toLocalFile(); }
    // The URLs of .gitmodules, the local configuration and the submodule's origin disagree in a way
    // `git submodule sync` mends.
    bool canSynchronize() const;
    bool needsSynchronizing() const;
    // A URL as git reads it for the superproject: one relative to its remote ("../lib.git") resolved
    // against the URL of the branch's remote, else origin's, else its folder; others as they are.
    static QString resolvedURLForSuperproject(const VLGitRepository& superproject, const QString& url);
    // {"path", "name", "url"} for the diagnose report, an absent value as "".
    QVariantMap dictionaryRepresentation() const;

protected:
    void awakeFromInsert() override;

private:
    // Valid, its own repository valid, neither uninitialised nor unmerged.
    bool isSynchronizable() const;
    // The .gitmodules URL as `git submodule sync` writes it into the configuration and the origin.
    QString resolvedSharedURL() const;
    QString comparableLocalURL(const QString& url) const;
    QString comparableRemoteURL() const;
};
