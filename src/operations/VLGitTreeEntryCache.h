#pragma once

#include "VLGitTreeEntry.h"

#include <QCache>
#include <QList>
#include <mutex>
#include <optional>

// The last tree listings of one history manager, by commit, path and depth; a listing without a
// path is a key of its own, never that of a folder named like a null value. Any thread.
class VLGitTreeEntryCache {
public:
    static constexpr qsizetype CountLimit = 5;

    std::optional<QList<VLGitTreeEntry>>
    treeEntries(const QString& commitHash, const std::optional<QString>& filePath, bool recursive) const;
    void setTreeEntries(const QList<VLGitTreeEntry>& treeEntries, const QString& commitHash,
                        const std::optional<QString>& filePath, bool recursive);

private:
    struct Key {
        QString commitHash;
        std::optional<QString> filePath;
        bool recursive = false;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.commitHash, key.filePath.has_value(),
                              key.filePath.value_or(QString()), key.recursive);
        }
    };
    mutable std::mutex m_mutex;
    mutable QCache<Key, QList<VLGitTreeEntry>> m_cache{CountLimit};
};
