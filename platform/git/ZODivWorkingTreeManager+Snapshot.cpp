/*
 * Saves the bytes of git's index and, when asked, the state of chosen working files, and later
 * writes both back. A snapshot holds the index bytes itself but only the hashes of regular files,
 * whose contents go into the repository's object store as blobs. Restoring therefore reads those
 * blobs and checks the index's objects before it touches the disk, then replaces the index under
 * git's own lock, and writes the files last. The same class also carries a merge's or pick's state
 * files across a reset, clears a leftover index lock, writes files as the index has them, and
 * hashes files through `git hash-object`, on which the snapshot relies.
 */
#include "ZODivWorkingTreeManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "ZODivError.h"
#include "ZODivIndexEntry.h"
#include "ZODivObjectCommands.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivStatusParser.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using SnapshotFile = ZODivWorkingTreeSnapshotFile;

// Takes the error code as an argument instead of reading errno, because callers may have to save
// it before a cleanup call overwrites it, and because failures reported by Qt come with a code the
// caller picks, such as EACCES or EIO.
ErrorPtr systemError(const QByteArray& path, int code)
{
    return Error::make(
        QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
        {{QString::fromLatin1(ErrorFailureReasonKey), QString::fromLocal8Bit(std::strerror(code))},
         {QString::fromLatin1(ErrorFilePathKey), QString::fromUtf8(path)}});
}

// Writes the bytes to a new file beside the target, then renames it over the target, so that the
// target is either what it was or what the snapshot holds. Like git's checkout it does not sync
// each working file to the disk: a sync per file made restoring 10,000 files take a minute.
bool replaceFile(const QByteArray& target, const QByteArray& contents, mode_t mode, ErrorPtr* error)
{
    // The temporary file has to be in the target's own folder, since rename() replaces a file in
    // one step only within one file system. For "/repo/src/a.c" the pattern starts with
    // "/repo/src/"; without a slash the prefix is empty and the file lands in the current folder.
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray pattern = target.left(slash + 1) + ".velto-restore-XXXXXX";
    // mkstemp writes the name it chose into the pattern's own buffer, so from here on `pattern` is
    // the real path that rename and unlink use.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        setError(error, systemError(target, errno));
        return false;
    }
    // mkstemp creates the file readable by its owner only. fchmod sets the wanted mode exactly,
    // untouched by the umask, and does so before a single byte is written.
    bool written = ::fchmod(fd, mode) == 0;
    // write() may take fewer bytes than offered, so the loop goes on from the new offset: of 10
    // bytes with 4 taken, the next call offers the 6 from offset 4. A count of zero or less ends
    // it as a failure. Empty contents skip the loop and give an empty file.
    for (qsizetype offset = 0; written && offset < contents.size();) {
        const ssize_t count = ::write(fd, contents.constData() + offset, size_t(contents.size() - offset));
        written = count > 0;
        offset += count > 0 ? count : 0;
    }
    // close() may overwrite errno, so a failed fchmod or write has its code kept here. When the
    // writing went well, the only failure left is rename, and errno is then read fresh.
    const int code = errno;
    ::close(fd);
    if (!written || ::rename(pattern.constData(), target.constData()) != 0) {
        setError(error, systemError(target, written ? errno : code));
        ::unlink(pattern.constData());
        return false;
    }
    return true;
}

// A file or link standing where the snapshot had a folder (a file that took the folder's place
// since) goes, so that the folder's files can be written back.
bool removeNonFoldersAbove(const QByteArray& root, const QByteArray& filePath, ErrorPtr* error)
{
    // Goes from the top folder down: for "a/b/c.txt" it looks at "a", then "a/b", never at the
    // file itself. lstat does not follow links, so a link to a folder counts as a non-folder and
    // is unlinked; otherwise the restored file would be written through it to some other place. A
    // missing level is skipped, as the caller's mkpath creates it afterwards.
    for (qsizetype slash = filePath.indexOf('/'); slash > 0; slash = filePath.indexOf('/', slash + 1)) {
        const QByteArray folder = root + '/' + filePath.left(slash);
        struct stat status;
        if (::lstat(folder.constData(), &status) == 0 && !S_ISDIR(status.st_mode) &&
            ::unlink(folder.constData()) != 0) {
            setError(error, systemError(filePath.left(slash), errno));
            return false;
        }
    }
    return true;
}

// The folders above a file taken away that it leaves empty go too, as git's own checkout takes
// them when it removes a file: otherwise a folder a command made stays behind, empty.
void removeEmptiedFoldersAbove(const QByteArray& root, const QByteArray& filePath)
{
    // Goes from the deepest folder up: for "a/b/c.txt" it tries "a/b", then "a". rmdir refuses a
    // folder that still holds something, which ends the climb, as the folders above it cannot be
    // empty either. The path is relative to the root, so the root itself is never tried.
    for (qsizetype slash = filePath.lastIndexOf('/'); slash > 0;
         slash = filePath.lastIndexOf('/', slash - 1)) {
        if (::rmdir((root + '/' + filePath.left(slash)).constData()) != 0)
            return;
    }
}

bool replaceWithSymbolicLink(const QByteArray& target, const QByteArray& linkTarget, ErrorPtr* error)
{
    // symlink() fails when its name is taken, so it cannot replace the target directly. The link
    // is made under a second name, cleared first of what an interrupted run may have left, and
    // rename then swaps it in.
    const QByteArray temporary = target + ".velto-restore-link";
    ::unlink(temporary.constData());
    if (::symlink(linkTarget.constData(), temporary.constData()) != 0 ||
        ::rename(temporary.constData(), target.constData()) != 0) {
        setError(error, systemError(target, errno));
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

// Used by restoreSnapshot when reading the saved blobs fails with an unknown revision. That
// happens before the first write, which is what lets the text say that nothing was changed.
ErrorPtr prunedSnapshotError()
{
    return Error::make(
        QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
        {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("The files can no longer be put back")},
         {QString::fromLatin1(ErrorFailureReasonKey),
          QStringLiteral("Git has removed Velto’s copy of them from the repository since (a “git gc "
                         "--prune=now”, say). Nothing was changed.")}});
}

// The entries of the index file at `indexPath` (the repository's own when empty).
std::optional<QList<ZODivIndexEntry>> entriesOfIndex(const ZODivRepository& repository,
                                                     const QString& indexPath, ErrorPtr* error)
{
    // `-s` lists mode, object hash and stage for each entry, `-v` adds a status tag, and `-z` ends
    // records with a NUL, so that paths arrive unquoted even when they hold newlines or non-ASCII
    // bytes.
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository,
        {QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("-s"), QStringLiteral("-v")},
        ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return std::nullopt;
    // GIT_INDEX_FILE makes git read another file as its index for this run alone, so a saved index
    // can be listed while the repository's own stays as it is.
    if (!indexPath.isEmpty())
        request->environment.insert(QStringLiteral("GIT_INDEX_FILE"), indexPath);
    const std::optional<QByteArray> listed = GitRunner::outputOfRun(*request, error);
    return listed ? ZODivStatusParser::indexEntriesFromStageListOutput(*listed, error) : std::nullopt;
}

// The paths whose entries in the index bytes name an object the repository no longer has. What was
// staged and then unstaged is a loose object that no ref holds, which a `git gc --prune=now` takes:
// an index naming it put back would fail every later commit ("invalid object").
std::optional<QList<QByteArray>> pathsOfMissingObjects(const ZODivRepository& repository,
                                                       const QByteArray& indexPath, const QByteArray& index,
                                                       ErrorPtr* error)
{
    // git can only list an index that is a file, so the saved bytes go into a temporary one beside
    // the real index. QTemporaryFile deletes it when the function returns. The flush matters
    // because another process reads the file while this one still has it open.
    QTemporaryFile copy(QFile::decodeName(indexPath) + QStringLiteral(".velto-check-XXXXXX"));
    if (!copy.open() || copy.write(index) != index.size() || !copy.flush()) {
        setError(error, systemError(indexPath, EIO));
        return std::nullopt;
    }
    const std::optional<QList<ZODivIndexEntry>> saved = entriesOfIndex(repository, copy.fileName(), error);
    const std::optional<QList<ZODivIndexEntry>> current =
        saved ? entriesOfIndex(repository, QString(), error) : std::nullopt;
    if (!current)
        return std::nullopt;
    // What the index names now is there; only the others are looked for.
    QSet<QString> present;
    for (const ZODivIndexEntry& entry : *current)
        present.insert(entry.objectHash);
    // These pointers lead into the list held by `saved`, which must stay alive and unchanged until
    // the loop at the end has read the paths through them.
    QList<const ZODivIndexEntry*> unknown;
    QByteArray names;
    for (const ZODivIndexEntry& entry : *saved) {
        // A submodule entry names a commit of the submodule's own repository, which this one does
        // not normally hold. Looking it up here would report it as missing.
        if (entry.fileMode == ZODivFileMode::Submodule || present.contains(entry.objectHash))
            continue;
        unknown.append(&entry);
        names += entry.objectHash.toLatin1() + '\n';
    }
    QList<QByteArray> missing;
    if (unknown.isEmpty())
        return missing;
    // `--batch-check` reads one object name per line and answers with one line each, in the same
    // order, without sending the contents. An absent object gets "<name> missing" and does not
    // make the command fail.
    GitArguments check{QStringLiteral("cat-file"), QStringLiteral("--batch-check")};
    check.setStandardInput(names);
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfRun(
        repository, check, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    // Line i answers name i, so `unknown[i]` gives the path that belongs to it. A conflicted path
    // can have entries at several stages with different objects, hence the check that keeps a path
    // from being listed twice.
    const QList<QByteArray> lines = output->split('\n');
    for (qsizetype i = 0; i < unknown.size(); ++i)
        if (lines.value(i).endsWith(" missing") && !missing.contains(unknown[i]->filePath))
            missing.append(unknown[i]->filePath);
    return missing;
}

// Names every path whose staged contents are gone. restoreSnapshot returns this before it creates
// the index lock, so the index and the files are still as they were.
ErrorPtr prunedIndexError(const QList<QByteArray>& filePaths)
{
    QStringList names;
    for (const QByteArray& path : filePaths)
        names.append(QStringLiteral("“%1”").arg(QString::fromUtf8(path)));
    return Error::make(
        QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
        {{QString::fromLatin1(ErrorDescriptionKey),
          QStringLiteral("What was staged can no longer be put back")},
         {QString::fromLatin1(ErrorFailureReasonKey),
          QStringLiteral("Git has removed the staged contents of %1 from the repository since (a “git gc "
                         "--prune=now”, say). Nothing was changed.")
              .arg(names.join(QStringLiteral(", ")))}});
}

} // namespace

// Asks git for the path instead of assuming ".git/index", since in a linked working tree the index
// lies elsewhere. git may answer with a path relative to the folder it ran in; absoluteFilePath
// resolves that against the repository's path and leaves an absolute answer as it is. The trim
// takes off the newline that ends the output.
std::optional<QByteArray> ZODivWorkingTreeManager::indexFilePath(ErrorPtr* error) const
{
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfRun(
        m_repository, {QStringLiteral("rev-parse"), QStringLiteral("--git-path"), QStringLiteral("index")},
        ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!output)
        return std::nullopt;
    return QFile::encodeName(
        QDir(m_repository.path()).absoluteFilePath(QString::fromUtf8(output->trimmed())));
}

// Reads the index first, then walks the files, then stores their contents. Failing to read the
// index or to store a blob gives no snapshot at all, while a path that does not exist is recorded
// as such, so that a restore can take away what appears there later.
std::optional<ZODivWorkingTreeSnapshot>
ZODivWorkingTreeManager::snapshotForFilePaths(const QList<QByteArray>& filePaths, bool includesFiles,
                                              ErrorPtr* error) const
{
    const std::optional<QByteArray> indexPath = indexFilePath(error);
    if (!indexPath)
        return std::nullopt;
    ZODivWorkingTreeSnapshot snapshot;
    QFile index(QFile::decodeName(*indexPath));
    // A repository in which nothing was ever staged may have no index file. `hasIndex` then keeps
    // whatever value a new snapshot starts with and the bytes stay empty, which restoreSnapshot
    // must tell apart from an index that was saved.
    if (index.exists()) {
        if (!index.open(QIODevice::ReadOnly)) {
            setError(error, systemError(*indexPath, EACCES));
            return std::nullopt;
        }
        snapshot.hasIndex = true;
        snapshot.index = index.readAll();
    }
    const std::optional<QByteArray> listed = ZODivRepositoryCommand::outputOfRun(
        m_repository,
        {QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("-s"), QStringLiteral("-v")},
        ZODivRepositoryCommand::Scope::WorkingTree, error);
    const std::optional<QList<ZODivIndexEntry>> entries =
        listed ? ZODivStatusParser::indexEntriesFromStageListOutput(*listed, error) : std::nullopt;
    if (!entries)
        return std::nullopt;
    // The digest covers the entries git lists, not the raw index bytes. The raw bytes also hold
    // file stats, which a mere refresh rewrites, whereas the listing does not show them.
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (const ZODivIndexEntry& entry : *entries)
        digest.addData(entry.indexInfoRecord());
    snapshot.indexEntriesDigest = digest.result();
    snapshot.includesFiles = includesFiles;
    // Without files the snapshot's list stays empty, and restoring it puts back the index alone.
    if (!includesFiles)
        return snapshot;

    // Folders stand for every file below them; symbolic links are kept as links.
    const QByteArray root = QFile::encodeName(m_repository.workingTreeDirectoryPath());
    // A queue replaces recursion: a folder is swapped for its children, appended at the end. From
    // "src" holding "a.c" and "lib/b.c", the queue becomes "src/a.c", "src/lib", and then
    // "src/lib/b.c". Folders get no record of their own, so an empty one leaves no trace in the
    // snapshot.
    std::deque<QByteArray> pending(filePaths.begin(), filePaths.end());
    QList<qsizetype> blobFiles;
    while (!pending.empty()) {
        const QByteArray path = pending.front();
        pending.pop_front();
        const QByteArray absolute = root + '/' + path;
        SnapshotFile file;
        file.filePath = path;
        struct stat status;
        // lstat looks at the link itself, not at what it points to. A link to a folder is thus
        // saved as a link, and the walk never leaves the working tree through one.
        if (::lstat(absolute.constData(), &status) != 0) {
            snapshot.files.append(file);
            continue;
        }
        if (S_ISDIR(status.st_mode)) {
            std::error_code code;
            for (std::filesystem::directory_iterator it(absolute.toStdString(), code), end;
                 !code && it != end; it.increment(code)) {
                const QByteArray name = QByteArray::fromStdString(it->path().filename().string());
                // Applies at every depth, so the repository data of a nested checkout is left out,
                // while the files around it are still walked.
                if (name != ".git")
                    pending.push_back(path + '/' + name);
            }
            continue;
        }
        if (S_ISLNK(status.st_mode)) {
            file.kind = SnapshotFile::Kind::SymbolicLink;
            // readlink adds no terminating NUL and returns the length instead, so the buffer is
            // cut down to that length.
            QByteArray target(qsizetype(status.st_size) + 1, '\0');
            const ssize_t length = ::readlink(absolute.constData(), target.data(), size_t(target.size()));
            file.linkTarget = target.left(qMax<qsizetype>(0, length));
        } else if (S_ISREG(status.st_mode)) {
            file.kind = (status.st_mode & S_IXUSR) ? SnapshotFile::Kind::ExecutableFile
                                                   : SnapshotFile::Kind::RegularFile;
            // Keeps the nine read, write and execute bits: a mode of 0100755 becomes 0755.
            // restoreSnapshot takes zero as "no permissions recorded" and then goes by the kind,
            // 0755 for an executable and 0644 for a regular file.
            file.permissions = status.st_mode & 0777;
            // This is the position the file is about to get, so each path through this branch must
            // reach the append below. With two records already in the list it notes 2, and the
            // append puts the file there.
            blobFiles.append(snapshot.files.size());
        } else {
            continue; // sockets, devices: nothing git would track
        }
        snapshot.files.append(file);
    }
    // Raw bytes into the object store, without clean filters, so that a restore writes them back as
    // they were.
    QList<QByteArray> blobPaths;
    // `blobPaths`, `blobFiles` and the returned hashes run in parallel: hash i belongs to the
    // record at `blobFiles[i]`. Links and absent paths are in none of them, which is why the
    // positions are needed.
    for (const qsizetype position : blobFiles)
        blobPaths.append(snapshot.files[position].filePath);
    const std::optional<QStringList> hashes = rawHashesOfFiles(blobPaths, true, error);
    if (!hashes)
        return std::nullopt;
    for (qsizetype i = 0; i < blobFiles.size(); ++i)
        snapshot.files[blobFiles[i]].blobHash = hashes->at(i);
    return snapshot;
}

std::optional<QList<ZODivOperationStateFile>>
ZODivWorkingTreeManager::operationStateFiles(ErrorPtr* error) const
{
    // What `reset --hard` removes of a merge, cherry-pick or revert; the sequence's folder holds its
    // todo and options, and goes with the last pick.
    static const QStringList names{QStringLiteral("sequencer"),  QStringLiteral("MERGE_HEAD"),
                                   QStringLiteral("MERGE_MODE"), QStringLiteral("MERGE_MSG"),
                                   QStringLiteral("SQUASH_MSG"), QStringLiteral("CHERRY_PICK_HEAD"),
                                   QStringLiteral("REVERT_HEAD")};
    // One path is expected back for each name asked for. Another count means that the output was
    // not understood, and it is reported as a parse error.
    const std::optional<QStringList> gitPaths =
        ZODivRepositoryCommand::gitDirectoryFilePaths(m_repository, names, error);
    if (!gitPaths)
        return std::nullopt;
    if (gitPaths->size() != names.size()) {
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::OutputParse),
                                    {{QString::fromLatin1(ZODivOutputParserNameErrorKey),
                                      QStringLiteral("rev-parse")}}));
        return std::nullopt;
    }
    QStringList paths;
    // A name that does not exist adds nothing, so with no operation under way the result is an
    // empty list, not an error. For a folder only the files directly inside are taken, hidden ones
    // included.
    for (const QString& gitPath : *gitPaths) {
        const QFileInfo info(gitPath);
        if (info.isDir()) {
            for (const QFileInfo& file :
                 QDir(info.absoluteFilePath()).entryInfoList(QDir::Files | QDir::Hidden))
                paths.append(file.absoluteFilePath());
        } else if (info.isFile()) {
            paths.append(info.absoluteFilePath());
        }
    }
    QList<ZODivOperationStateFile> files;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            setError(error, systemError(QFile::encodeName(path), EACCES));
            return std::nullopt;
        }
        // The full path is stored along with the bytes, so restoreOperationStateFiles can write
        // the file back without asking git again where it belongs.
        files.append({QFile::encodeName(path), file.readAll()});
    }
    return files;
}

bool ZODivWorkingTreeManager::restoreOperationStateFiles(const QList<ZODivOperationStateFile>& files,
                                                         ErrorPtr* error) const
{
    // The folder is created first because the sequencer's may be gone, and replaceFile needs it
    // for its temporary file. Files are replaced one at a time: the first failure ends the loop,
    // with those before it already written. State files that are not in the list are left alone.
    for (const ZODivOperationStateFile& file : files) {
        QDir().mkpath(QFile::decodeName(file.path.left(file.path.lastIndexOf('/'))));
        if (!replaceFile(file.path, file.contents, 0644, error))
            return false;
    }
    return true;
}

// Deletes the lock only after two checks find no owner for it: first the git commands this program
// started, then other git processes. Both look at the repository's path and at the folder holding
// the index, as the two can lie apart. A hit in either gives an IndexLocked error and leaves the
// lock in place.
bool ZODivWorkingTreeManager::removeStaleIndexLock(ErrorPtr* error) const
{
    const std::optional<QByteArray> indexPath = indexFilePath(error);
    if (!indexPath)
        return false;
    const QByteArray lockPath = *indexPath + ".lock";
    const QString gitDirectory = QFileInfo(QFile::decodeName(*indexPath)).absolutePath();
    if (GitRunner::mayHoldLockFile(QFile::decodeName(lockPath), {m_repository.path(), gitDirectory})) {
        setError(error,
                 Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::IndexLocked),
                             {{QString::fromLatin1(ErrorFailureReasonKey),
                               QStringLiteral("A Git command Velto started in this repository is still "
                                              "running, and the lock may be its own. Try again once it "
                                              "has ended.")},
                              {QString::fromLatin1(ErrorFilePathKey), QString::fromUtf8(lockPath)}}));
        return false;
    }
    if (const auto running = GitRunner::otherGitProcessIn({m_repository.path(), gitDirectory})) {
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::IndexLocked),
                                    {{QString::fromLatin1(ErrorFailureReasonKey),
                                      QStringLiteral("Another Git process seems to be running in this "
                                                     "repository: “%1” (process %2), and the lock may be "
                                                     "its own. Try again once it has ended.")
                                          .arg(running->commandLine)
                                          .arg(running->processId)},
                                     {QString::fromLatin1(ErrorFilePathKey), QString::fromUtf8(lockPath)}}));
        return false;
    }
    // A lock that has vanished in the meantime is what the caller wanted, so ENOENT counts as
    // success.
    if (::unlink(lockPath.constData()) != 0 && errno != ENOENT) {
        setError(error, systemError(lockPath, errno));
        return false;
    }
    return true;
}

// Only looks for the lock file, whoever made it and whether or not it is stale. When the index
// path cannot be found out, the answer is false.
bool ZODivWorkingTreeManager::isIndexLocked() const
{
    const std::optional<QByteArray> indexPath = indexFilePath(nullptr);
    return indexPath && QFileInfo::exists(QFile::decodeName(*indexPath + ".lock"));
}

// The order carries the guarantee: blobs are read and the index's objects checked while nothing
// has been changed, then the index is swapped under its lock, then the files are written, and last
// the index is refreshed. A new check that can refuse the restore belongs before the lock is
// taken.
bool ZODivWorkingTreeManager::restoreSnapshot(const ZODivWorkingTreeSnapshot& snapshot, ErrorPtr* error) const
{
    const std::optional<QByteArray> indexPath = indexFilePath(error);
    if (!indexPath)
        return false;
    // The saved files' bytes first: should a blob be gone (pruned since), nothing is put back, not
    // the index without its files.
    QStringList hashes;
    for (const SnapshotFile& file : snapshot.files) {
        if (file.kind == SnapshotFile::Kind::RegularFile || file.kind == SnapshotFile::Kind::ExecutableFile)
            hashes.append(file.blobHash);
    }
    ErrorPtr readError;
    const std::optional<QList<QByteArray>> contents =
        ZODivObjectCommands::contentsOfBlobs(m_repository, hashes, &readError);
    if (!contents) {
        // The blobs are loose objects that no ref holds: a `git gc --prune=now` since took them,
        // and "The revision “<blob>” is unknown" told the user nothing of that.
        setError(error, readError && readError->is(ZODivErrorDomain, int(ZODivErrorCode::UnknownRevision))
                            ? prunedSnapshotError()
                            : readError);
        return false;
    }
    // Keyed by hash, so files with the same contents share one entry. The contents of all the
    // saved files are in memory from here until the function returns.
    QHash<QString, QByteArray> blobs;
    for (qsizetype i = 0; i < hashes.size(); ++i)
        blobs.insert(hashes[i], (*contents)[i]);
    if (snapshot.hasIndex) {
        const std::optional<QList<QByteArray>> missing =
            pathsOfMissingObjects(m_repository, *indexPath, snapshot.index, error);
        if (!missing)
            return false;
        if (!missing->isEmpty()) {
            setError(error, prunedIndexError(*missing));
            return false;
        }
    }
    // git's own protocol: whoever creates index.lock owns the index until it renames it.
    const QByteArray lockPath = *indexPath + ".lock";
    // O_EXCL makes creation fail if the file exists, so two processes cannot both get the lock.
    // EEXIST becomes IndexLocked, which lets a caller tell a held lock from other failures, such
    // as a folder that cannot be written to.
    const int lock = ::open(lockPath.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (lock < 0) {
        setError(error,
                 Error::make(QString::fromLatin1(ZODivErrorDomain),
                             int(errno == EEXIST ? ZODivErrorCode::IndexLocked : ZODivErrorCode::Generic),
                             {{QString::fromLatin1(ErrorFilePathKey), QString::fromUtf8(lockPath)}}));
        return false;
    }
    bool written = true;
    for (qsizetype offset = 0; written && offset < snapshot.index.size();) {
        const ssize_t count =
            ::write(lock, snapshot.index.constData() + offset, size_t(snapshot.index.size() - offset));
        written = count > 0;
        offset += count > 0 ? count : 0;
    }
    // Unlike the working files, the index is synced, so that its bytes are on the disk before the
    // rename makes them the repository's index.
    written = ::fsync(lock) == 0 && written;
    ::close(lock);
    // With a saved index, renaming the lock installs the new index and releases the lock in one
    // step. Without one, the repository goes back to having none: the present index is deleted, if
    // there is one, and the empty lock file is unlinked further down.
    const bool indexRestored =
        written && (snapshot.hasIndex ? ::rename(lockPath.constData(), indexPath->constData()) == 0
                                      : (::unlink(indexPath->constData()) == 0 || errno == ENOENT));
    if (!indexRestored) {
        setError(error, systemError(*indexPath, errno));
        ::unlink(lockPath.constData());
        return false;
    }
    ::unlink(lockPath.constData());

    const QByteArray root = QFile::encodeName(m_repository.workingTreeDirectoryPath());
    // The index is already in place when this loop starts. An error returns at once, leaving the
    // index and the files handled so far restored.
    for (const SnapshotFile& file : snapshot.files) {
        const QByteArray absolute = root + '/' + file.filePath;
        struct stat status;
        const bool exists = ::lstat(absolute.constData(), &status) == 0;
        switch (file.kind) {
        case SnapshotFile::Kind::Absent:
            // A folder made since is left alone: only what stands where a file was not goes.
            if (!exists || S_ISDIR(status.st_mode))
                break;
            if (::unlink(absolute.constData()) != 0) {
                setError(error, systemError(file.filePath, errno));
                return false;
            }
            removeEmptiedFoldersAbove(root, file.filePath);
            break;
        case SnapshotFile::Kind::SymbolicLink:
            // This has to come before mkpath, which cannot create "a/b" while "a" is a file. If a
            // folder now stands at the path itself, the rename fails and the restore reports an
            // error, so a folder's contents are not deleted to make room.
            if (!removeNonFoldersAbove(root, file.filePath, error))
                return false;
            QDir().mkpath(QFile::decodeName(absolute.left(absolute.lastIndexOf('/'))));
            if (!replaceWithSymbolicLink(absolute, file.linkTarget, error))
                return false;
            break;
        case SnapshotFile::Kind::RegularFile:
        case SnapshotFile::Kind::ExecutableFile:
            if (!removeNonFoldersAbove(root, file.filePath, error))
                return false;
            QDir().mkpath(QFile::decodeName(absolute.left(absolute.lastIndexOf('/'))));
            // The permissions it had: a private file put back readable by all would tell others
            // what its owner kept from them.
            if (!replaceFile(absolute, blobs.value(file.blobHash),
                             file.permissions                                  ? mode_t(file.permissions)
                             : file.kind == SnapshotFile::Kind::ExecutableFile ? 0755
                                                                               : 0644,
                             error))
                return false;
            break;
        }
    }
    // With no files written, the index's stats need no refresh, and without an index there is
    // nothing to refresh. For the run below, `-q` and `--unmerged` keep git from failing over
    // entries that differ from their files or are in conflict.
    if (snapshot.files.isEmpty() || !snapshot.hasIndex)
        return true;
    // The index's recorded file stats predate the files just written: until refreshed, git takes
    // them for local changes, and `merge --abort` or `reset --merge` refuse to run over them.
    return ZODivRepositoryCommand::outputOfRun(m_repository,
                                               {QStringLiteral("update-index"), QStringLiteral("-q"),
                                                QStringLiteral("--unmerged"), QStringLiteral("--refresh")},
                                               ZODivRepositoryCommand::Scope::WorkingTree, error)
        .has_value();
}

// Sorts the paths into three groups by the index. A plain entry at stage 0 is checked out, a
// conflicted path or a submodule is left alone, and a path the index does not know is deleted from
// the working tree.
bool ZODivWorkingTreeManager::writeFilesAsIndexHasThem(const QList<QByteArray>& filePaths,
                                                       ErrorPtr* error) const
{
    if (filePaths.isEmpty())
        return true;
    const std::optional<QList<ZODivIndexEntry>> entries = stageList(QStringLiteral("-s"), error);
    if (!entries)
        return false;
    // `indexed` holds every path in the index, `written` only those that can be checked out. A
    // path in the first but not the second, such as a conflict with stages 1, 2 and 3, is neither
    // written nor deleted.
    QSet<QByteArray> indexed;
    QSet<QByteArray> written;
    for (const ZODivIndexEntry& entry : *entries) {
        indexed.insert(entry.filePath);
        // A conflict has no one version to write, and a submodule's checkout is its own: both stay
        // as the merge left them (checkout-index refuses the first without a word).
        if (entry.stage == 0 && entry.fileMode != ZODivFileMode::Submodule)
            written.insert(entry.filePath);
    }
    const QByteArray root = QFile::encodeName(m_repository.workingTreeDirectoryPath());
    QList<QByteArray> checkedOut;
    for (const QByteArray& path : filePaths) {
        if (written.contains(path))
            checkedOut.append(path);
        if (indexed.contains(path))
            continue;
        // Deletions come before the checkout, so a stray file "a" is out of the way when "a/b" has
        // to be written. A folder is left standing, and a path that is already gone is no error.
        const QByteArray absolute = root + '/' + path;
        struct stat status;
        if (::lstat(absolute.constData(), &status) == 0 && !S_ISDIR(status.st_mode) &&
            ::unlink(absolute.constData()) != 0) {
            setError(error, systemError(path, errno));
            return false;
        }
    }
    return checkoutIndexFiles(checkedOut, error);
}

// Hashes the bytes as they are on disk. With `writesObjects` the blobs are stored too, which is
// how a snapshot keeps its files' contents.
std::optional<QStringList> ZODivWorkingTreeManager::rawHashesOfFiles(const QList<QByteArray>& filePaths,
                                                                     bool writesObjects,
                                                                     ErrorPtr* error) const
{
    return hashesOfFiles(filePaths, writesObjects, false, error);
}

// Gives the hashes the files would have if they were staged now, with clean filters such as
// line-ending conversion applied, and stores nothing.
std::optional<QStringList> ZODivWorkingTreeManager::stagedHashesOfFiles(const QList<QByteArray>& filePaths,
                                                                        ErrorPtr* error) const
{
    return hashesOfFiles(filePaths, false, true, error);
}

// Returns one hash per path, at the path's own position. Given "a", "x\ny" and "b", the middle one
// is hashed alone into position 1, `lined` becomes 0 and 2, and the two lines of the shared run go
// to those positions. A single file that cannot be hashed fails the whole call.
std::optional<QStringList> ZODivWorkingTreeManager::hashesOfFiles(const QList<QByteArray>& filePaths,
                                                                  bool writesObjects,
                                                                  bool appliesCleanFilters,
                                                                  ErrorPtr* error) const
{
    // One run for all; a name holding a newline goes on its own through standard input.
    const QByteArray root = QFile::encodeName(m_repository.workingTreeDirectoryPath());
    QStringList hashes(filePaths.size());
    QByteArray pathLines;
    QList<qsizetype> lined;
    for (qsizetype position = 0; position < filePaths.size(); ++position) {
        const QByteArray& path = filePaths[position];
        if (path.contains('\n')) {
            QFile contents(QFile::decodeName(root + '/' + path));
            if (!contents.open(QIODevice::ReadOnly)) {
                setError(error, systemError(path, EACCES));
                return std::nullopt;
            }
            // Through standard input git does not know which file it is hashing. `--path` supplies
            // the name, so that the attributes for that path choose the filters; `--no-filters`
            // makes the name needless.
            GitArguments arguments{QStringLiteral("hash-object"), QStringLiteral("--stdin")};
            arguments.add(appliesCleanFilters ? QStringLiteral("--path=") + QFile::decodeName(path)
                                              : QStringLiteral("--no-filters"));
            arguments.addIf(writesObjects, QStringLiteral("-w"));
            arguments.setStandardInput(contents.readAll());
            const std::optional<QByteArray> hash = ZODivRepositoryCommand::outputOfRun(
                m_repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, error);
            if (!hash)
                return std::nullopt;
            hashes[position] = QString::fromLatin1(hash->trimmed());
        } else {
            pathLines += path + '\n';
            lined.append(position);
        }
    }
    // Reached with nothing left when each name held a newline or no paths were given; an empty
    // list thus gives an empty result without running git.
    if (lined.isEmpty())
        return hashes;
    GitArguments arguments{QStringLiteral("hash-object"), QStringLiteral("--stdin-paths")};
    arguments.addIf(!appliesCleanFilters, QStringLiteral("--no-filters"));
    arguments.addIf(writesObjects, QStringLiteral("-w"));
    arguments.setStandardInput(pathLines);
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfRun(
        m_repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!output)
        return std::nullopt;
    // The trim removes the final newline, which would otherwise add an empty last line and upset
    // the count. The count has to match, because a hash is tied to its file by its position alone.
    const QList<QByteArray> lines = output->trimmed().split('\n');
    if (lines.size() != lined.size()) {
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::OutputParse),
                                    {{QString::fromLatin1(ZODivOutputParserNameErrorKey),
                                      QStringLiteral("hash-object")}}));
        return std::nullopt;
    }
    for (qsizetype i = 0; i < lined.size(); ++i)
        hashes[lined[i]] = QString::fromLatin1(lines[i]);
    return hashes;
}
