#pragma once

#include "VLGitTreeEntry.h"

#include <QCache>
#include <QList>
#include <mutex>
#include <optional>

// The last tree listings of one history manager, by commit, path and kind of listing; a listing
// without a path is a key of its own, never that of a folder named like a null value. Any thread.
class VLGitTreeEntryCache {
public:
    static constexpr qsizetype CountLimit = 5;

    enum class Listing {
        TopLevel,
        Recursive,
        Files, // recursive, files and submodules only, without sizes
    };

    std::optional<QList<VLGitTreeEntry>>
    treeEntries(const QString& commitHash, const std::optional<QString>& filePath, Listing listing) const;
    void setTreeEntries(const QList<VLGitTreeEntry>& treeEntries, const QString& commitHash,
                        const std::optional<QString>& filePath, Listing listing);

private:
    struct Key {
        QString commitHash;
        std::optional<QString> filePath;
        Listing listing = Listing::TopLevel;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.commitHash, key.filePath.has_value(),
                              key.filePath.value_or(QString()), int(key.listing));
        }
    };
    mutable std::mutex m_mutex;
    mutable QCache<Key, QList<VLGitTreeEntry>> m_cache{CountLimit};
};
