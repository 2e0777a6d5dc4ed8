#pragma once

#include "VLGitCommit.h"

#include <QCache>
#include <QList>
#include <mutex>
#include <optional>

// The commits loaded with signature verification, for the whole process, so that later loads
// without verification still show signatures. Keyed by repository and hash: two clones share
// hashes but not signatures checked under their own configuration. At most 10,000 commits, the
// oldest stored going first. Any thread.
class VLGitCommitCache {
public:
    static constexpr qsizetype CountLimit = 10000;

    static VLGitCommitCache& sharedCache();

    std::optional<VLGitCommit> commitForCommitHash(const ObjectID& repositoryID,
                                                   const QString& commitHash) const;
    // A later commit with the same hash replaces the earlier one.
    void updateWithCommits(const QList<VLGitCommit>& commits);
    // Each commit with the signature of its cached copy when there is one.
    QList<VLGitCommit> cachedCommitsForCommits(const QList<VLGitCommit>& commits) const;
    VLGitCommit cachedCommitForCommit(const VLGitCommit& commit) const;

private:
    VLGitCommit withCachedSignature(const VLGitCommit& commit) const; // with m_mutex held
    struct Key {
        ObjectID repositoryID;
        QString commitHash;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.repositoryID, key.commitHash);
        }
    };
    mutable std::mutex m_mutex;
    QCache<Key, VLGitCommit> m_cache{CountLimit};
};
