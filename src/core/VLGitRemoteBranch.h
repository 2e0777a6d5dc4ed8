#pragma once

#include "VLGitRef.h"

class VLGitRemote;

// A remote-tracking branch; it belongs to its remote, not to the repository.
class VLGitRemoteBranch : public VLGitRef {
public:
    static QString entityName() { return QStringLiteral("VLGitRemoteBranch"); }
    std::shared_ptr<VLGitRemote> remote() const;
    // Of a git-svn remote: no branch can have it as its upstream.
    bool isOfSVNRemote() const;
    // The remote's HEAD points to it.
    bool isHead() const { return boolValue(QStringLiteral("head")); }
    void setHead(bool head) { setValue(QStringLiteral("head"), head); }
    // Its name in the remote repository ("refs/heads/main" for "refs/remotes/origin/main"), and
    // that name's short form. A record stored before the names were kept derives them.
    QString localFullRefName() const;
    QString localRefName() const;
    // Stores both names, taking the remote's name (a git-svn remote's prefix) as the part to drop.
    void updateLocalRefNamesForRemoteName(const QString& remoteName);
    // For diagnose reports: names, commit, tracked refs and whether the remote's HEAD points here.
    QVariantMap dictionaryRepresentation() const;

protected:
    void awakeFromInsert() override;
};
