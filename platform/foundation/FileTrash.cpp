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
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError() && decoded.toUtf8() == bytes;
}

// Reserves a name in "info" by creating its .trashinfo exclusively; the file under "files" then
// takes the same name.
int reserveInfoFile(const QByteArray& infoFolder, const QByteArray& baseName, QByteArray* name)
{
    for (int attempt = 1; attempt < 10000; ++attempt) {
        *name = attempt == 1 ? baseName : baseName + '.' + QByteArray::number(attempt);
        const QByteArray infoPath = infoFolder + '/' + *name + ".trashinfo";
        const int descriptor = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

} // namespace

bool FileTrash::moveToTrash(const QByteArray& path)
{
    if (path.isEmpty())
        return false;
    QByteArray absolutePath =
        path.startsWith('/') ? path : QFile::encodeName(QDir::currentPath()) + '/' + path;
    // A folder named with its slash ("build/") goes by its own name.
    while (absolutePath.size() > 1 && absolutePath.endsWith('/'))
        absolutePath.chop(1);
    struct stat file = {};
    if (::lstat(absolutePath.constData(), &file) != 0)
        return false;
    const QByteArray trash =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) + "/Trash";
    const QByteArray files = trash + "/files";
    const QByteArray info = trash + "/info";
    for (const QByteArray& folder : {trash, files, info})
        if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    struct stat trashFolder = {};
    const bool isLink = S_ISLNK(file.st_mode);
    if (::stat(files.constData(), &trashFolder) != 0 || trashFolder.st_dev != file.st_dev) {
        // Another file system: its own Trash is the platform's to find, by a name it can hold.
        return !isLink && isUtf8(absolutePath) && QFile::moveToTrash(QString::fromUtf8(absolutePath));
    }
    const QByteArray baseName = absolutePath.mid(absolutePath.lastIndexOf('/') + 1);
    QByteArray name;
    const int descriptor = reserveInfoFile(info, baseName, &name);
    if (descriptor < 0)
        return false;
    const QByteArray contents =
        "[Trash Info]\nPath=" + absolutePath.toPercentEncoding("/") + "\nDeletionDate=" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + '\n';
    const bool written =
        ::write(descriptor, contents.constData(), size_t(contents.size())) == contents.size();
    ::close(descriptor);
    const QByteArray infoPath = info + '/' + name + ".trashinfo";
    if (!written || ::rename(absolutePath.constData(), (files + '/' + name).constData()) != 0) {
        ::unlink(infoPath.constData());
        return false;
    }
    return true;
}
