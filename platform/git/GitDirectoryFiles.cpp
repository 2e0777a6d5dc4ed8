/*
 * Follows the small files that lead from one Git directory to another, and checks the first one
 * met on the way up from a folder. At each folder ".git" gives the Git directory and "commondir"
 * its common one; HEAD, objects and refs are then looked for in those two. Nothing is kept between
 * calls.
 */
#include "GitDirectoryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cctype>

QString GitDirectoryFiles::gitDirectoryNamedByGitFile(const QString& gitFilePath)
{
    QFile gitFile(gitFilePath);
    if (!gitFile.open(QIODevice::ReadOnly))
        return {};
    // Trimming comes before the prefix check, so a bare "gitdir: " loses its space and is refused:
    // the path after the 8 characters is never empty.
    const QByteArray line = gitFile.readLine(4096).trimmed();
    if (!line.startsWith("gitdir: "))
        return {};
    return QFileInfo(gitFilePath).dir().absoluteFilePath(QFile::decodeName(line.mid(8)));
}

QString GitDirectoryFiles::commonDirectoryOf(const QString& gitDirectory)
{
    const QDir folder(gitDirectory);
    QFile commonDirectory(folder.filePath(QStringLiteral("commondir")));
    if (!commonDirectory.open(QIODevice::ReadOnly))
        return gitDirectory;
    const QString named = QFile::decodeName(commonDirectory.readAll().trimmed());
    // An empty file counts as none. In /r/.git/worktrees/w, "../.." gives
    // /r/.git/worktrees/w/../.., left uncleaned.
    return named.isEmpty() ? gitDirectory : folder.absoluteFilePath(named);
}

namespace {

// As git validates HEAD before it takes a folder as a Git directory: a link into refs, a symbolic
// ref ("ref: refs/..."), or a full object name.
bool isValidHead(const QString& headPath)
{
    const QFileInfo head(headPath);
    if (head.isSymLink())
        return QFile::symLinkTarget(headPath).startsWith(
            QDir(head.absolutePath()).absoluteFilePath(QStringLiteral("refs/")));
    QFile file(headPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(256);
    if (start.startsWith("ref:"))
        return start.mid(4).trimmed().startsWith("refs/");
    constexpr qsizetype ShortestObjectName = 40;
    qsizetype hexDigits = 0;
    while (hexDigits < start.size() && std::isxdigit(static_cast<unsigned char>(start[hexDigits])))
        ++hexDigits;
    // Only the leading hex digits count: 40 or 64 pass, 39 do not, and a newline after them ends
    // the count.
    return hexDigits >= ShortestObjectName;
}

// The damage of the folder's own Git directory; none where it has none (then it says so) or git
// takes it.
std::optional<GitDirectoryFiles::Damage> damageOfGitDirectoryIn(const QString& folder, bool* hasGitDirectory)
{
    *hasGitDirectory = false;
    const QFileInfo dotGit(QDir(folder).filePath(QStringLiteral(".git")));
    QString gitDirectory = folder;
    if (dotGit.isDir())
        gitDirectory = dotGit.filePath();
    else if (dotGit.isFile())
        gitDirectory = GitDirectoryFiles::gitDirectoryNamedByGitFile(dotGit.filePath());
    // A ".git" file that names no directory ends here without damage; the caller's own look for
    // ".git" then stops the search.
    if (gitDirectory.isEmpty())
        return std::nullopt;
    const QDir own(gitDirectory);
    // A linked worktree has its own HEAD but shares objects and refs, hence the two folders.
    const QDir common(GitDirectoryFiles::commonDirectoryOf(gitDirectory));
    const QString head = own.filePath(QStringLiteral("HEAD"));
    const QString objects = common.filePath(QStringLiteral("objects"));
    const QString refs = common.filePath(QStringLiteral("refs"));
    const bool hasHead = QFileInfo(head).isFile();
    const bool hasObjects = QFileInfo(objects).isDir();
    const bool hasRefs = QFileInfo(refs).isDir();
    // A folder without ".git" looks like a bare repository only by its HEAD and one more part.
    if (gitDirectory == folder ? !(hasHead && (hasObjects || hasRefs)) : !(hasHead || hasObjects || hasRefs))
        return std::nullopt;
    *hasGitDirectory = true;
    if (!hasHead)
        return GitDirectoryFiles::Damage{folder, head, true};
    if (!isValidHead(head))
        return GitDirectoryFiles::Damage{folder, head, false};
    if (!hasObjects)
        return GitDirectoryFiles::Damage{folder, objects, true};
    if (!hasRefs)
        return GitDirectoryFiles::Damage{folder, refs, true};
    return std::nullopt;
}

} // namespace

std::optional<GitDirectoryFiles::Damage> GitDirectoryFiles::damageOfGitDirectoryAround(const QString& folder)
{
    for (QDir candidate(folder);;) {
        bool hasGitDirectory = false;
        if (auto damage = damageOfGitDirectoryIn(candidate.path(), &hasGitDirectory))
            return damage;
        // Any ".git" ends the search, even one with none of the parts, so a repository further up
        // is not examined. From /r/a/b with only /r/.git, the first two folders are passed and /r
        // decides; at the root cdUp() fails.
        if (hasGitDirectory || QFileInfo::exists(candidate.filePath(QStringLiteral(".git"))) ||
            !candidate.cdUp())
            return std::nullopt;
    }
}
