#pragma once

#include "VLGitRef.h"

class ManagedObjectContext;
class VLGitFlowConfig;
class VLGitRemoteBranch;
class VLGitRepository;

// A local branch, or the record of a detached HEAD (a branch without full ref name).
class VLGitBranch : public VLGitRef {
public:
    static QString entityName() { return QStringLiteral("VLGitBranch"); }
    // New records, inserted without saving.
    static std::shared_ptr<VLGitBranch> branchWithFullRefName(const QString& fullRefName,
                                                              ManagedObjectContext& context);
    static std::shared_ptr<VLGitBranch> detachedHEADBranchRefWithCommitHash(const QString& commitHash,
                                                                            ManagedObjectContext& context);

    bool isHead() const { return boolValue(QStringLiteral("head")); }
    void setHead(bool head) { setValue(QStringLiteral("head"), head); }
    // Commits ahead of and behind the upstream.
    quint64 ahead() const { return quint64(integerValue(QStringLiteral("ahead"))); }
    void setAhead(quint64 count) { setValue(QStringLiteral("ahead"), qint64(count)); }
    quint64 behind() const { return quint64(integerValue(QStringLiteral("behind"))); }
    void setBehind(quint64 count) { setValue(QStringLiteral("behind"), qint64(count)); }
    // The upstream's remote as git names it; "." for an upstream in this repository.
    QString trackedRemoteName() const { return stringValue(QStringLiteral("trackedRemoteName")); }
    void setTrackedRemoteName(const QString& name);
    // Git's "gone": an upstream is set, but its ref no longer exists.
    bool isUpstreamGone() const { return boolValue(QStringLiteral("upstreamGone")); }
    void setUpstreamGone(bool gone) { setValue(QStringLiteral("upstreamGone"), gone); }
    // Where a plain `git push` of the branch goes, as its remote-tracking ref; empty where git
    // would push nowhere.
    QString pushRefName() const { return stringValue(QStringLiteral("pushRefName")); }
    void setPushRefName(const QString& name) { setValue(QStringLiteral("pushRefName"), name); }
    QString trackedSVNRemoteName() const { return stringValue(QStringLiteral("trackedSVNRemoteName")); }
    void setTrackedSVNRemoteName(const QString& name);
    std::shared_ptr<VLGitRemoteBranch> trackedSVNRemoteBranch() const;
    void setTrackedSVNRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch);
    bool isTrackingSVN() const { return trackedSVNRemoteBranch() != nullptr; }
    bool isTracking() const { return isTrackingSVN() || !allTrackedRefs().isEmpty(); }
    // The SVN branch while bound to one, else the first tracked ref.
    std::shared_ptr<VLGitRef> trackedRef() const;
    bool isTrackingLocalBranch() const;
    bool isDetached() const { return fullRefName().isEmpty(); }
    // A branch without commits yet.
    bool isOrphaned() const { return commitHash().isEmpty(); }
    QString leaseRefName() const { return stringValue(QStringLiteral("leaseRefName")); }
    void setLeaseRefName(const QString& name) { setValue(QStringLiteral("leaseRefName"), name); }
    QString leaseCommitHash() const { return stringValue(QStringLiteral("leaseCommitHash")); }
    void setLeaseCommitHash(const QString& hash) { setValue(QStringLiteral("leaseCommitHash"), hash); }
    std::shared_ptr<VLGitRepository> repository() const;
    // The branch for a diagnose report: names, commit, tracked refs and the tracking flags.
    QVariantMap dictionaryRepresentation() const;
    void setRepository(const std::shared_ptr<VLGitRepository>& repository);

    // Kinds of git-flow branch: git-flow is enabled and the name has the stored prefix of that kind.
    bool isGitFlowMasterBranch() const;
    bool isGitFlowDevelopBranch() const;
    bool isGitFlowFeatureBranch() const;
    bool isGitFlowHotfixBranch() const;
    bool isGitFlowReleaseBranch() const;
    // The name without its git-flow prefix; empty for a branch of none of the three kinds.
    QString gitFlowRefName() const;

protected:
    void awakeFromInsert() override;

private:
    // The repository's git-flow configuration; null while git-flow is not set up.
    std::shared_ptr<VLGitFlowConfig> enabledGitFlowConfig() const;
    bool hasGitFlowPrefix(QString (VLGitFlowConfig::*prefixOfKind)() const) const;
};
