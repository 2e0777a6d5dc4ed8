#pragma once

#include <QByteArray>
#include <QList>
#include <atomic>
#include <functional>

// The search of the disk for repositories: a walk of folders with readdir that follows no symbolic
// link, stays on the file system of each root, never enters ".git", hidden or excluded folders,
// and stops at a depth. It hands on candidates, folders holding a ".git" entry and bare-looking
// folders (HEAD, objects and refs), which still need validating; a bare-looking folder is not
// entered. Paths are bytes as the file system holds them; unreadable folders are skipped.
class VLGitRepositoryFolderWalker {
public:
    // Depth below a root when none is configured.
    static constexpr int DefaultMaximumDepth = 12;
    using CandidatesHandler = std::function<void(const QList<QByteArray>& candidatePaths)>;

    // Excluded folders are left out with everything below them, compared by whole path components.
    VLGitRepositoryFolderWalker(QList<QByteArray> rootPaths, QList<QByteArray> excludedPaths, int maximumDepth);

    // Walks every root, calling the handler with batches of candidates in walk order; the cancel
    // flag is read at every entry, so a walk ends quickly once it is set. Answers the number of
    // folders read.
    qint64 walk(const std::atomic_bool& cancelled, const CandidatesHandler& handler, int batchSize = 256) const;

    // Whether the path is an excluded one or lies below one, by whole components.
    static bool isPathExcluded(const QByteArray& path, const QList<QByteArray>& excludedPaths);

private:
    QList<QByteArray> m_rootPaths;
    QList<QByteArray> m_excludedPaths;
    int m_maximumDepth;
};
