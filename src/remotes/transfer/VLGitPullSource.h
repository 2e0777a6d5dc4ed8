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

// One place a local branch can be pulled from, made fresh from the records for each question: a
// remote branch, or a local branch the branch tracks (no remote). Main thread only.
class VLGitPullSource {
public:
    VLGitPullSource(std::shared_ptr<VLGitRemote> remote, std::shared_ptr<VLGitRef> ref, QString title);

    // Every remote branch (by relevance), then the local branches the branch tracks. The default
    // is what the branch tracks; a branch bound to an SVN branch can pull only from that one, and
    // one bound to none from no SVN branch. A branch that tracks nothing has no default.
    static QList<VLGitPullSource> allPullSourcesForBranch(const VLGitRepository& repository,
                                                          const VLGitBranch& branch);
    // Empty without a head branch.
    static QList<VLGitPullSource> allPullSourcesForHeadBranchOfRepository(const VLGitRepository& repository);
    static std::optional<VLGitPullSource>
    defaultPullSourceForHeadBranchOfRepository(const VLGitRepository& repository);

    const std::shared_ptr<VLGitRemote>& remote() const { return m_remote; }
    const std::shared_ptr<VLGitRef>& ref() const { return m_ref; }
    const QString& title() const { return m_title; }
    bool isDefaultPullSource() const { return m_defaultPullSource; }
    bool isAvailable() const { return m_available; }
    // The source's full name where it lives ("refs/heads/main" for "origin/main").
    QString pullRefSpec() const;
    // For the diagnose report: "title", "remote", "ref", "defaultPullSource", "available".
    QVariantMap dictionaryRepresentation() const;

private:
    std::shared_ptr<VLGitRemote> m_remote;
    std::shared_ptr<VLGitRef> m_ref;
    QString m_title;
    bool m_defaultPullSource = false;
    bool m_available = true;
};
