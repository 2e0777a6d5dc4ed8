#include "PrivateTemporaryFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder `name` of the folder open at `parent`, opened without following a link; null when it
// is none. Its descriptor is `dirfd` of it, closed with it.
DIR* openFolder(int parent, const char* name)
{
    const int descriptor = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    DIR* folder = ::fdopendir(descriptor);
    if (!folder)
        ::close(descriptor);
    return folder;
}

// The entry `name` of the folder open at `parent`: unlinked, or, when it is a folder, opened
// without following a link and emptied first. Opening by descriptor means that a folder swapped
// for a link meanwhile is not entered either.
bool removeEntry(int parent, const char* name)
{
    if (::unlinkat(parent, name, 0) == 0 || errno == ENOENT)
        return true;
    if (errno != EISDIR && errno != EPERM)
        return false;
    DIR* folder = openFolder(parent, name);
    if (!folder)
        return false;
    const int descriptor = ::dirfd(folder);
    // A folder of ours without write permission (a tool's read-only copy) is emptied all the same.
    struct stat status;
    if (::fstat(descriptor, &status) == 0 && status.st_uid == ::geteuid() &&
        (status.st_mode & (S_IWUSR | S_IXUSR)) != (S_IWUSR | S_IXUSR))
        ::fchmod(descriptor, status.st_mode | S_IRWXU);
    bool isEmptied = true;
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        isEmptied = removeEntry(descriptor, entry->d_name) && isEmptied;
    }
    ::closedir(folder);
    return isEmptied && (::unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT);
}

// Whether a process holds a lock on a regular file directly in the folder `name`, as the in-use
// files are held.
bool isInUse(int parent, const char* name)
{
    DIR* folder = openFolder(parent, name);
    if (!folder)
        return false;
    const int descriptor = ::dirfd(folder);
    bool isLocked = false;
    while (const dirent* entry = ::readdir(folder)) {
        struct stat status;
        if (::fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        const int file = ::openat(descriptor, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (file < 0)
            continue;
        isLocked = ::flock(file, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(file);
        if (isLocked)
            break;
    }
    ::closedir(folder);
    return isLocked;
}

bool isEndedProcess(pid_t pid)
{
    return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

PrivateTemporaryFolders::PrivateTemporaryFolders(QString prefix)
    : m_prefix(std::move(prefix))
{
}

QString PrivateTemporaryFolders::location()
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

std::optional<QString> PrivateTemporaryFolders::makeFolder(QString* failureReason) const
{
    // Qt names no location when TMPDIR is not a folder; a relative pattern would land anywhere.
    const QString folder = location();
    QByteArray pattern =
        QFile::encodeName(QDir(folder).filePath(m_prefix + QString::number(::getpid()))) + "-XXXXXX";
    if (folder.isEmpty() || !::mkdtemp(pattern.data())) {
        if (failureReason)
            *failureReason = folder.isEmpty() ? QStringLiteral("TMPDIR names no folder")
                                              : QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    return QFile::decodeName(pattern);
}

std::unique_ptr<QFile> PrivateTemporaryFolders::makeInUseFile(const QString& folder, const QString& name,
                                                              QString* failureReason)
{
    auto file = std::make_unique<QFile>(QDir(folder).filePath(name));
    if (!file->open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        if (failureReason)
            *failureReason = file->errorString();
        return nullptr;
    }
    if (::flock(file->handle(), LOCK_EX | LOCK_NB) != 0) {
        if (failureReason)
            *failureReason = QString::fromLocal8Bit(std::strerror(errno));
        return nullptr;
    }
    return file;
}

void PrivateTemporaryFolders::removeLeftoverFolders() const
{
    removeFolders(false);
}

void PrivateTemporaryFolders::removeOwnFolders() const
{
    removeFolders(true);
}

void PrivateTemporaryFolders::removeFolders(bool ofThisProcess) const
{
    listFolders([ofThisProcess](int descriptor, const QByteArray& name, pid_t pid) {
        if ((ofThisProcess ? pid == ::getpid() : isEndedProcess(pid)) &&
            !isInUse(descriptor, name.constData()))
            removeEntry(descriptor, name.constData());
    });
}

QStringList PrivateTemporaryFolders::foldersInUse() const
{
    QStringList folders;
    const QDir temporary(location());
    listFolders([&](int descriptor, const QByteArray& name, pid_t) {
        if (isInUse(descriptor, name.constData()))
            folders.append(temporary.filePath(QFile::decodeName(name)));
    });
    return folders;
}

void PrivateTemporaryFolders::listFolders(
    const std::function<void(int descriptor, const QByteArray& name, pid_t pid)>& visit) const
{
    const QByteArray folder = QFile::encodeName(location());
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    DIR* listing = ::fdopendir(descriptor);
    if (!listing) {
        ::close(descriptor);
        return;
    }
    const QByteArray prefix = QFile::encodeName(m_prefix);
    QList<QPair<QByteArray, pid_t>> folders;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix))
            continue;
        // "<pid>-<random>", as makeFolder names them; anything else is not ours to judge.
        const QByteArray rest = name.mid(prefix.size());
        const qsizetype dash = rest.indexOf('-');
        bool isNumber = false;
        const pid_t pid = pid_t(rest.left(dash).toLongLong(&isNumber));
        if (dash <= 0 || dash == rest.size() - 1 || !isNumber)
            continue;
        struct stat status;
        if (::fstatat(descriptor, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
            continue;
        folders.append({name, pid});
    }
    // The visitor may remove folders: the listing is read to its end first.
    for (const auto& [name, pid] : folders)
        visit(descriptor, name, pid);
    ::closedir(listing);
}

bool PrivateTemporaryFolders::removeWithoutFollowingLinks(const QString& path)
{
    const QFileInfo info(path);
    const QByteArray parent = QFile::encodeName(info.absolutePath());
    const int descriptor = ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT;
    const bool isRemoved = removeEntry(descriptor, QFile::encodeName(info.fileName()).constData());
    ::close(descriptor);
    return isRemoved;
}
