/*
 * Moves an entry to the home Trash by reserving a .trashinfo name, filling that file and then
 * renaming the entry to the same name under "files". An entry on another file system goes through
 * QFile::moveToTrash instead. Taking a copy out again starts from the trashed path: its .trashinfo
 * must name the original path and both files must match before anything is unlinked. Paths are
 * handled as bytes and become a QString where a Qt call needs one.
 */
#include "FileTrash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end an error, instead of input kept for a next
    // call. The round trip below also rejects bytes that would come back changed.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError() && decoded.toUtf8() == bytes;
}

// Reserves a name in "info" by creating its .trashinfo exclusively; the file under "files" then
// takes the same name.
int reserveInfoFile(const QByteArray& infoFolder, const QByteArray& baseName, QByteArray* name)
{
    // For "a.txt" the names tried are "a.txt", "a.txt.2", "a.txt.3" and so on up to "a.txt.9999".
    for (int attempt = 1; attempt < 10000; ++attempt) {
        *name = attempt == 1 ? baseName : baseName + '.' + QByteArray::number(attempt);
        const QByteArray infoPath = infoFolder + '/' + *name + ".trashinfo";
        // O_EXCL lets the creation succeed for one caller only, so two processes trashing files of
        // the same name cannot reserve the same entry.
        const int descriptor = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // Only a taken name leads to another try; success and any other failure both end the
        // search here.
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// In the folder "/work", "build/" becomes "/work/build"; "/" alone stays as it is. Components such
// as ".." are not resolved.
QByteArray absolutePathOf(const QByteArray& path)
{
    QByteArray absolutePath =
        path.startsWith('/') ? path : QFile::encodeName(QDir::currentPath()) + '/' + path;
    // A folder named with its slash ("build/") goes by its own name.
    while (absolutePath.size() > 1 && absolutePath.endsWith('/'))
        absolutePath.chop(1);
    return absolutePath;
}

// The entry's .trashinfo beside its "files" folder, as the layout pairs them.
QByteArray infoPathOf(const QByteArray& trashedPath)
{
    // "/t/Trash/files/a.txt" gives "/t/Trash/info/a.txt.trashinfo": chopping the five letters of
    // "files" keeps the slash before them. A path whose parent folder is not called "files" gives
    // an empty result, which the caller takes as a refusal.
    const qsizetype slash = trashedPath.lastIndexOf('/');
    const QByteArray filesFolder = trashedPath.left(slash);
    if (slash <= 0 || !filesFolder.endsWith("/files"))
        return {};
    return filesFolder.chopped(5) + "info/" + trashedPath.mid(slash + 1) + ".trashinfo";
}

// The "Path" its .trashinfo gives: absolute in the home Trash, relative to the top folder of the
// file system in another's.
bool infoNamesPath(const QByteArray& infoPath, const QByteArray& originalPath)
{
    QFile info(QFile::decodeName(infoPath));
    if (!info.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : info.readAll().split('\n')) {
        if (!line.startsWith("Path="))
            continue;
        // The first "Path=" line decides. A relative "docs/a.txt" matches "/mnt/disk/docs/a.txt",
        // since that ends in "/docs/a.txt"; the added slash keeps it from matching
        // "/mnt/mydocs/a.txt". Trimming comes before decoding, so percent-encoded spaces at the
        // ends of a name survive.
        const QByteArray named = QByteArray::fromPercentEncoding(line.mid(5).trimmed());
        return !named.isEmpty() &&
               (named == originalPath || (!named.startsWith('/') && originalPath.endsWith('/' + named)));
    }
    return false;
}

bool haveSameContents(const QByteArray& onePath, const QByteArray& otherPath)
{
    struct stat one = {};
    struct stat other = {};
    // lstat describes a link itself, so two links are compared by their target text and the
    // targets need not exist.
    if (::lstat(onePath.constData(), &one) != 0 || ::lstat(otherPath.constData(), &other) != 0)
        return false;
    if (S_ISLNK(one.st_mode) && S_ISLNK(other.st_mode)) {
        char oneTarget[4096];
        char otherTarget[4096];
        const ssize_t oneSize = ::readlink(onePath.constData(), oneTarget, sizeof oneTarget);
        const ssize_t otherSize = ::readlink(otherPath.constData(), otherTarget, sizeof otherTarget);
        return oneSize >= 0 && otherSize >= 0 &&
               QByteArrayView(oneTarget, oneSize) == QByteArrayView(otherTarget, otherSize);
    }
    // Only regular files of equal size get as far as reading. Folders never count as the same, so
    // removeCopyFromTrash leaves a trashed folder where it is.
    if (!S_ISREG(one.st_mode) || !S_ISREG(other.st_mode) || one.st_size != other.st_size)
        return false;
    QFile oneFile(QFile::decodeName(onePath));
    QFile otherFile(QFile::decodeName(otherPath));
    if (!oneFile.open(QIODevice::ReadOnly) || !otherFile.open(QIODevice::ReadOnly))
        return false;
    while (!oneFile.atEnd()) {
        const QByteArray chunk = oneFile.read(1 << 16);
        // An empty chunk before the end means the read failed, which counts as a difference and
        // also keeps the loop from running on.
        if (chunk.isEmpty() || chunk != otherFile.read(chunk.size()))
            return false;
    }
    return otherFile.atEnd();
}

} // namespace

bool FileTrash::removeCopyFromTrash(const QByteArray& trashedPath, const QByteArray& originalPath)
{
    const QByteArray infoPath = infoPathOf(trashedPath);
    const QByteArray absolutePath = absolutePathOf(originalPath);
    if (infoPath.isEmpty() || !infoNamesPath(infoPath, absolutePath) ||
        !haveSameContents(trashedPath, absolutePath))
        return false;
    // The file first: a .trashinfo left without it would show an entry that cannot be restored.
    return ::unlink(trashedPath.constData()) == 0 && ::unlink(infoPath.constData()) == 0;
}

bool FileTrash::moveToTrash(const QByteArray& path, QByteArray* trashedPath)
{
    if (path.isEmpty())
        return false;
    const QByteArray absolutePath = absolutePathOf(path);
    struct stat file = {};
    // lstat also finds a link whose target is gone, and its st_dev is that of the link rather than
    // of the target.
    if (::lstat(absolutePath.constData(), &file) != 0)
        return false;
    const QByteArray trash =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) + "/Trash";
    const QByteArray files = trash + "/files";
    const QByteArray info = trash + "/info";
    // The parent comes first, since mkdir makes a single level. A folder that exists already is
    // fine.
    for (const QByteArray& folder : {trash, files, info})
        if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    struct stat trashFolder = {};
    const bool isLink = S_ISLNK(file.st_mode);
    // rename works only within one file system, so the device of "files" is compared with the
    // entry's before anything is reserved.
    if (::stat(files.constData(), &trashFolder) != 0 || trashFolder.st_dev != file.st_dev) {
        // Another file system: its own Trash is the platform's to find, by a name it can hold.
        QString pathInTrash;
        if (isLink || !isUtf8(absolutePath) ||
            !QFile::moveToTrash(QString::fromUtf8(absolutePath), &pathInTrash))
            return false;
        if (trashedPath)
            *trashedPath = QFile::encodeName(pathInTrash);
        return true;
    }
    const QByteArray baseName = absolutePath.mid(absolutePath.lastIndexOf('/') + 1);
    QByteArray name;
    const int descriptor = reserveInfoFile(info, baseName, &name);
    if (descriptor < 0)
        return false;
    // Slashes stay readable while other special bytes are encoded: "/work/my file" is written as
    // "/work/my%20file". A newline in a name is encoded too, so it cannot start a line of its own.
    const QByteArray contents =
        "[Trash Info]\nPath=" + absolutePath.toPercentEncoding("/") + "\nDeletionDate=" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + '\n';
    const bool written =
        ::write(descriptor, contents.constData(), size_t(contents.size())) == contents.size();
    ::close(descriptor);
    const QByteArray infoPath = info + '/' + name + ".trashinfo";
    // The rename comes last, once the .trashinfo is complete. When either step fails, the reserved
    // name is given back, so no entry without a file remains.
    if (!written || ::rename(absolutePath.constData(), (files + '/' + name).constData()) != 0) {
        ::unlink(infoPath.constData());
        return false;
    }
    if (trashedPath)
        *trashedPath = files + '/' + name;
    return true;
}
