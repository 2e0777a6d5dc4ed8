#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class VLGitBranch;
class VLGitRef;
class VLGitRemote;
class VLGitRepository;

// One place a local branch can be pushed to, made fresh from the records for each question: a
// remote with push refspecs of its own (no ref), a remote branch, or a local branch the branch
// tracks (no remote). Main thread only.
class VLGitPushTarget {
public:
    VLGitPushTarget(std::shared_ptr<VLGitRemote> remote, std::shared_ptr<VLGitRef> ref, QString title);

    // Remote targets (remotes with push refspecs, by relevance), then every remote branch (by
    // relevance), then the local branches the branch tracks. The preferred one: the tracked
    // remote's target once any remote has push refspecs, else, tracking a Git remote branch, where
    // git's own `git push` goes (none where git refuses), else the tracked SVN branch, else
    // (tracking nothing) the remote branch of the same name on the most relevant remote, else the
    // first tracked local branch. Of an SVN remote only the preferred branch is available.
    static QList<VLGitPushTarget> allPushTargetsForBranch(const VLGitRepository& repository,
                                                          const VLGitBranch& branch);
    // Empty without a head branch.
    static QList<VLGitPushTarget> allPushTargetsForHeadBranchOfRepository(const VLGitRepository& repository);
    static std::optional<VLGitPushTarget>
    defaultPushTargetForHeadBranchOfRepository(const VLGitRepository& repository);

    const std::shared_ptr<VLGitRemote>& remote() const { return m_remote; }
    const std::shared_ptr<VLGitRef>& ref() const { return m_ref; }
    const QString& title() const { return m_title; }
    bool isPreferredPushTarget() const { return m_preferredPushTarget; }
    bool isAvailable() const { return m_available; }
    // The destination's full name where it lives ("refs/heads/main" for "origin/main"); empty for
    // a remote target, which pushes by the remote's own refspecs.
    QString pushRefSpec() const;
    // A ref's full name in the repository that holds it: a remote branch's name on its remote.
    static QString fullRefNameAtOrigin(const VLGitRef& ref);
    // What the two lists share: the branch tracks that ref (or is bound to it as its SVN branch).
    static bool branchIsTrackingRef(const VLGitBranch& branch, const VLGitRef& ref);
    // For the diagnose report: "title", "remote", "ref", "preferredPushTarget", "available".
    QVariantMap dictionaryRepresentation() const;

private:
    std::shared_ptr<VLGitRemote> m_remote;
    std::shared_ptr<VLGitRef> m_ref;
    QString m_title;
    bool m_preferredPushTarget = false;
    bool m_available = true;
};
