#pragma once

#include "ZODivRepository.h"

#include <QString>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// What a merge (or a pull's merge) was making, kept on disk while its git runs: a git ended while
// a pre-merge-commit or commit-msg hook ran has written the merged files and index but no merge
// state, and a Velto that quit or was killed then left the merged changes staged as if they were
// the user's own. The record names the commit HEAD was on and what was merged, so that the merge
// can be put back in progress, to be committed or aborted.
class ZODivMergeSafeguard {
public:
    // Saved before git merges the revision (given as git is given it) into HEAD; an error leaves
    // nothing behind. A repository without commits, a revision that names no commit or an index
    // that is not HEAD's gets none (one that discards nothing): git then makes no merge commit.
    static std::optional<ZODivMergeSafeguard> saveForMerge(const ZODivRepository& repository,
                                                           const QString& revision, bool fastForwards,
                                                           ErrorPtr* error);
    // Saved before a pull, whose merge takes what its fetch wrote to FETCH_HEAD.
    static std::optional<ZODivMergeSafeguard> saveForPull(const ZODivRepository& repository, ErrorPtr* error);
    // The one a merge left, if any.
    static std::optional<ZODivMergeSafeguard> find(const ZODivRepository& repository);
    // Whether the working tree's Git directory may hold one, by its file alone: no git runs.
    static bool mayBeIn(const QString& gitDirectoryPath);

    // "refs/heads/…", empty for a detached HEAD.
    QString branchRefName() const { return m_branchRefName; }
    QString headCommitHash() const { return m_headCommitHash; }
    // The commit merged; empty for a pull, whose commit is FETCH_HEAD's.
    QString mergedCommitHash() const { return m_mergedCommitHash; }
    bool isPull() const { return m_mergedCommitHash.isEmpty(); }
    bool fastForwards() const { return m_fastForwards; }
    // The merge commit's message as git makes it; empty for a pull.
    QString message() const { return m_message; }
    void discard() const;

private:
    explicit ZODivMergeSafeguard(QString path);
    static std::optional<ZODivMergeSafeguard> save(const ZODivRepository& repository,
                                                   ZODivMergeSafeguard safeguard, ErrorPtr* error);

    QString m_path;
    QString m_branchRefName;
    QString m_headCommitHash;
    QString m_mergedCommitHash;
    bool m_fastForwards = true;
    QString m_message;
};
