#pragma once

#include "ManagedObject.h"

class VLGitRemoteBranch;
class VLGitRemoteConnectionOptions;
class VLGitRepository;
class VLServiceRepository;

class VLGitRemote : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitRemote"); }
    QString name() const { return stringValue(QStringLiteral("name")); }
    void setName(const QString& name) { setValue(QStringLiteral("name"), name); }
    // The URL the remote's configuration names, as of the last remotes reload.
    QString url() const { return stringValue(QStringLiteral("url")); }
    void setURL(const QString& url) { setValue(QStringLiteral("url"), url); }
    bool isSVNRemote() const { return boolValue(QStringLiteral("svnRemote")); }
    void setSVNRemote(bool svnRemote) { setValue(QStringLiteral("svnRemote"), svnRemote); }
    std::shared_ptr<VLGitRepository> repository() const;
    std::shared_ptr<VLServiceRepository> serviceRepository() const;
    void setServiceRepository(const std::shared_ptr<VLServiceRepository>& serviceRepository);
    QList<std::shared_ptr<VLGitRemoteConnectionOptions>> allConnectionOptions() const;

    QList<std::shared_ptr<VLGitRemoteBranch>> allRemoteBranches() const;
    QStringList allRemoteBranchNames() const;
    // The remote branch with that full ref name ("refs/remotes/origin/main"), or null.
    std::shared_ptr<VLGitRemoteBranch> remoteBranchForFullRefName(const QString& fullRefName) const;
    // The main branch, the master branch, the development branches, then the rest, each part in
    // name order.
    QList<std::shared_ptr<VLGitRemoteBranch>> allRemoteBranchesSortedByRelevance() const;
};
