#pragma once

#include "ManagedObject.h"

#include <QStringList>

enum class VLGitRefType { Branch = 1, Tag = 2, RemoteBranch = 3, Stash = 4 };

// Base record of a ref: local branches, tags, remote branches and stashes share it.
class VLGitRef : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitRef"); }
    // "next", "dev", "develop", "development".
    static QStringList developmentBranchRefNames();
    // False for an empty name; otherwise git's ref-name rules.
    static bool isValidRefName(const QString& refName);
    // The short name of a full ref name for a ref of the given type ("refs/heads/main" gives "main").
    static QString refNameFromFullRefName(const QString& fullRefName, VLGitRefType type);
    // Rank of a branch name in relevance order: 0 the main branch, 1 the master branch,
    // 2 a development branch, 3 any other.
    static int relevanceRankOfRefName(const QString& refName);

    VLGitRefType type() const { return VLGitRefType(integerValue(QStringLiteral("type"))); }
    // Empty for the detached-HEAD record.
    QString fullRefName() const { return stringValue(QStringLiteral("fullRefName")); }
    // Also recomputes the short name.
    void setFullRefName(const QString& fullRefName);
    QString refName() const { return stringValue(QStringLiteral("refName")); }
    QString commitHash() const { return stringValue(QStringLiteral("commitHash")); }
    void setCommitHash(const QString& hash) { setValue(QStringLiteral("commitHash"), hash); }
    // The short name, or the commit hash of a ref without one.
    QString revision() const;

    // Tracking: a branch's upstreams in order (the first is its upstream), and the inverse.
    QList<std::shared_ptr<VLGitRef>> allTrackedRefs() const;
    QList<std::shared_ptr<VLGitRef>> allTrackingRefs() const;
    // The first tracked ref; null when there is none.
    std::shared_ptr<VLGitRef> trackedRef() const;
    // Appends; a member stays where it is.
    void addTrackedRefsObject(const std::shared_ptr<VLGitRef>& ref);
    void removeTrackedRefsObject(const std::shared_ptr<VLGitRef>& ref);
    void removeAllTrackedRefs();

protected:
    void setType(VLGitRefType type) { setPrimitiveValue(QStringLiteral("type"), int(type)); }
};
