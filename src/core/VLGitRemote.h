#pragma once

#include "ManagedObject.h"

enum class VLGitRefSpecType;
class VLGitRefSpec;
class VLGitRemoteBranch;
class VLGitRemoteConnectionOptions;
class VLGitRepository;
class VLServiceRepository;

class VLGitRemote : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitRemote"); }
    // Given at insert; stays through renames.
    QString uuid() const { return stringValue(QStringLiteral("uuid")); }
    QString name() const { return stringValue(QStringLiteral("name")); }
    void setName(const QString& name) { setValue(QStringLiteral("name"), name); }
    // The URL the remote's configuration names, as of the last remotes reload.
    QString url() const { return stringValue(QStringLiteral("url")); }
    void setURL(const QString& url) { setValue(QStringLiteral("url"), url); }
    // The URL git fetches from when the configuration's `url.<base>.insteadOf` rewrites `url`
    // (without a password); empty when nothing rewrites it.
    QString rewrittenURL() const { return stringValue(QStringLiteral("rewrittenURL")); }
    void setRewrittenURL(const QString& url) { setValue(QStringLiteral("rewrittenURL"), url); }
    QString pushURL() const { return stringValue(QStringLiteral("pushURL")); }
    void setPushURL(const QString& url) { setValue(QStringLiteral("pushURL"), url); }
    bool skipsDefaultUpdate() const { return boolValue(QStringLiteral("skipsDefaultUpdate")); }
    void setSkipsDefaultUpdate(bool skips) { setValue(QStringLiteral("skipsDefaultUpdate"), skips); }
    bool skipsFetchAll() const { return boolValue(QStringLiteral("skipsFetchAll")); }
    void setSkipsFetchAll(bool skips) { setValue(QStringLiteral("skipsFetchAll"), skips); }
    QDateTime lastFetchedDate() const { return dateValue(QStringLiteral("lastFetchedDate")); }
    void setLastFetchedDate(const QDateTime& date) { setValue(QStringLiteral("lastFetchedDate"), date); }
    bool isSVNRemote() const { return boolValue(QStringLiteral("svnRemote")); }
    void setSVNRemote(bool svnRemote) { setValue(QStringLiteral("svnRemote"), svnRemote); }
    // What git-svn puts before branch names under refs/remotes/ ("origin/"), and the Subversion
    // repository's identifier.
    QString svnPrefix() const { return stringValue(QStringLiteral("svnPrefix")); }
    void setSVNPrefix(const QString& prefix) { setValue(QStringLiteral("svnPrefix"), prefix); }
    QString svnUUID() const { return stringValue(QStringLiteral("svnUUID")); }
    void setSVNUUID(const QString& uuid) { setValue(QStringLiteral("svnUUID"), uuid); }
    std::shared_ptr<VLGitRepository> repository() const;
    std::shared_ptr<VLServiceRepository> serviceRepository() const;
    void setServiceRepository(const std::shared_ptr<VLServiceRepository>& serviceRepository);
    QList<std::shared_ptr<VLGitRemoteConnectionOptions>> allConnectionOptions() const;
    // The stored options whose URL is exactly this one, or null.
    std::shared_ptr<VLGitRemoteConnectionOptions> connectionOptionsForRemoteURL(const QString& url) const;
    // Those of the fetch URL; those of the push URL, else of the fetch URL.
    std::shared_ptr<VLGitRemoteConnectionOptions> downstreamRemoteConnectionOptions() const;
    std::shared_ptr<VLGitRemoteConnectionOptions> upstreamRemoteConnectionOptions() const;

    // The records of one refspec list in the list's order, and their texts.
    QList<std::shared_ptr<VLGitRefSpec>> refSpecs(VLGitRefSpecType type) const;
    QStringList allRefSpecStrings(VLGitRefSpecType type) const;
    // The first refspec of the list with exactly this text, or null.
    std::shared_ptr<VLGitRefSpec> refSpecForStringValue(VLGitRefSpecType type, const QString& text) const;

    QList<std::shared_ptr<VLGitRemoteBranch>> allRemoteBranches() const;
    QStringList allRemoteBranchNames() const;
    // The remote branch with that full ref name ("refs/remotes/origin/main"), or null.
    std::shared_ptr<VLGitRemoteBranch> remoteBranchForFullRefName(const QString& fullRefName) const;
    std::shared_ptr<VLGitRemoteBranch> remoteBranchForRefName(const QString& refName) const;
    // The branch the remote's HEAD points to, or null.
    std::shared_ptr<VLGitRemoteBranch> headBranch() const;
    // Whether one of its branches is "refs/heads/<name>" on the remote.
    bool hasRemoteBranchWithLocalFullRefName(const QString& localFullRefName) const;
    // The main branch, the master branch, the development branches, then the rest, each part in
    // name order.
    QList<std::shared_ptr<VLGitRemoteBranch>> allRemoteBranchesSortedByRelevance() const;

protected:
    void awakeFromInsert() override;
};
