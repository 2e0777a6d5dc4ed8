/*
 * Walks folder trees depth first with an explicit stack instead of recursion, and gathers the
 * paths that look like repositories into batches for a handler. Each folder is opened, checked
 * against its root's device and read once; its entries decide both whether it is a candidate and
 * which children are pushed. Exclusion is tested before a folder is pushed, so nothing below an
 * excluded one is reached. A batch can span several roots.
 */
#include "VLGitRepositoryFolderWalker.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

// A lone "/" is kept: "/a//" becomes "/a", but "//" becomes "/".
QByteArray withoutTrailingSlashes(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

// The entry's kind without following a link; DT_UNKNOWN file systems need an lstat.
unsigned char entryType(int directoryFD, const dirent& entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type;
    struct stat info {};
    // An entry that cannot be examined stays unknown, and the walk then passes over it.
    if (fstatat(directoryFD, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return DT_UNKNOWN;
    if (S_ISDIR(info.st_mode))
        return DT_DIR;
    if (S_ISLNK(info.st_mode))
        return DT_LNK;
    if (S_ISREG(info.st_mode))
        return DT_REG;
    return DT_UNKNOWN;
}

} // namespace

VLGitRepositoryFolderWalker::VLGitRepositoryFolderWalker(QList<QByteArray> rootPaths, QList<QByteArray> excludedPaths,
                                                         int maximumDepth)
    : m_rootPaths(std::move(rootPaths))
    , m_maximumDepth(maximumDepth > 0 ? maximumDepth : DefaultMaximumDepth)
{
    // isPathExcluded relies on both steps here. An empty entry would match every absolute path,
    // and "/a/" would miss "/a/b", where the character after the prefix is "b" and not a slash.
    for (const QByteArray& path : excludedPaths)
        if (!path.isEmpty())
            m_excludedPaths.append(withoutTrailingSlashes(path));
}

bool VLGitRepositoryFolderWalker::isPathExcluded(const QByteArray& path, const QList<QByteArray>& excludedPaths)
{
    for (const QByteArray& excluded : excludedPaths) {
        // The root needs its own case, since "/home" has no slash after the prefix "/".
        if (excluded == "/" || path == excluded)
            return true;
        // The slash test keeps to whole components: "/home/u/go" covers "/home/u/go/src" but not
        // "/home/u/golang", whose character at index 10 is "l".
        if (path.size() > excluded.size() && path.startsWith(excluded) && path.at(excluded.size()) == '/')
            return true;
    }
    return false;
}

qint64 VLGitRepositoryFolderWalker::walk(const std::atomic_bool& cancelled, const CandidatesHandler& handler,
                                         int batchSize) const
{
    struct Pending {
        QByteArray path;
        int depth;
        dev_t device;
    };
    qint64 foldersRead = 0;
    QList<QByteArray> batch;
    const auto flush = [&] {
        if (!batch.isEmpty())
            handler(batch);
        batch.clear();
    };
    for (const QByteArray& root : m_rootPaths) {
        const QByteArray rootPath = withoutTrailingSlashes(root);
        struct stat rootInfo {};
        // lstat does not follow a root that is a symbolic link, so such a root is skipped. The
        // slashes were removed first because a trailing one would make the system resolve the
        // link.
        if (rootPath.isEmpty() || lstat(rootPath.constData(), &rootInfo) != 0 || !S_ISDIR(rootInfo.st_mode) ||
            isPathExcluded(rootPath, m_excludedPaths))
            continue;
        std::vector<Pending> stack{{rootPath, 0, rootInfo.st_dev}};
        while (!stack.empty()) {
            // Returning here drops candidates not yet handed on, as does the check before the last
            // flush.
            if (cancelled.load(std::memory_order_relaxed))
                return foldersRead;
            const Pending folder = std::move(stack.back());
            stack.pop_back();
            // The folder may have changed since its parent was read; O_NOFOLLOW makes the open
            // fail if a link has taken its place.
            const int fd = open(folder.path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat info {};
            // Checked on the open descriptor, so it concerns the very folder about to be read. A
            // mount point below the root has another device and is left out.
            if (fstat(fd, &info) != 0 || info.st_dev != folder.device) {
                close(fd);
                continue;
            }
            // On success the stream owns the descriptor and closedir releases it; on failure it
            // must be closed here.
            DIR* directory = fdopendir(fd);
            if (!directory) {
                close(fd);
                continue;
            }
            ++foldersRead;
            bool hasDotGit = false;
            bool hasHEAD = false;
            bool hasObjects = false;
            bool hasRefs = false;
            std::vector<Pending> children;
            const QByteArray prefix = folder.path == "/" ? QByteArray("/") : folder.path + '/';
            while (const dirent* entry = readdir(directory)) {
                // Leaves only the inner loop, so that closedir still runs.
                if (cancelled.load(std::memory_order_relaxed))
                    break;
                const char* name = entry->d_name;
                // Also skips "." and "..", which would lead the walk back to folders already seen.
                // The name ".git" counts whatever its type, since worktrees and submodules have a
                // file there.
                if (name[0] == '.') {
                    if (std::strcmp(name, ".git") == 0)
                        hasDotGit = true;
                    continue;
                }
                const unsigned char type = entryType(dirfd(directory), *entry);
                if (type == DT_REG && std::strcmp(name, "HEAD") == 0) {
                    hasHEAD = true;
                    continue;
                }
                if (type != DT_DIR)
                    continue;
                if (std::strcmp(name, "objects") == 0)
                    hasObjects = true;
                else if (std::strcmp(name, "refs") == 0)
                    hasRefs = true;
                // Tested after the names are noted, so a bare repository at the deepest level is
                // still recognised. With a maximum of 1, the root (depth 0) and its children are
                // read, but no grandchildren.
                if (folder.depth >= m_maximumDepth)
                    continue;
                QByteArray childPath = prefix + name;
                if (!isPathExcluded(childPath, m_excludedPaths))
                    children.push_back({std::move(childPath), folder.depth + 1, folder.device});
            }
            closedir(directory);
            const bool looksBare = hasHEAD && hasObjects && hasRefs;
            if (hasDotGit || looksBare) {
                batch.append(folder.path);
                if (batch.size() >= batchSize)
                    flush();
            }
            // A bare repository's own folders hold no repositories.
            if (looksBare && !hasDotGit)
                continue;
            // Reversed, so that the stack hands out the children in reading order.
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back(std::move(*it));
        }
    }
    // Hands on the last partial batch: 300 candidates with a batch size of 256 arrive as 256 and
    // then 44.
    if (!cancelled.load(std::memory_order_relaxed))
        flush();
    return foldersRead;
}
