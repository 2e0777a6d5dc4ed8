/*
 * Turns a file name into a type icon without needing the file itself: the name is reduced to its
 * extension, an empty placeholder with that extension is created on disk, and the MIME type found
 * for the placeholder picks the icon. All callers share one instance and its folder.
 */
#include "VLOpenFileCache.h"

#include "Assert.h"
#include "VLImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

VLOpenFileCache& VLOpenFileCache::sharedCache()
{
    static VLOpenFileCache cache;
    return cache;
}

VLOpenFileCache::VLOpenFileCache()
    : m_cacheDirectory(QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                           .filePath(QStringLiteral("OpenFileCache")))
{
}

QUrl VLOpenFileCache::emptyFileURLForFileName(const QString& fileName) const
{
    const QString extension = QFileInfo(fileName).suffix();
    const bool hasFolder = QDir().mkpath(m_cacheDirectory);
    VL_ASSERT(hasFolder, QStringLiteral("Expected valid file cache URL"));
    // The extension is a file name's own last part, so it cannot name another folder.
    const QString path =
        QDir(m_cacheDirectory)
            .filePath(extension.isEmpty() ? QStringLiteral("file") : QStringLiteral("file.") + extension);
    QFile file(path);
    // Opened for writing only when missing, and closed again when file goes out of scope.
    if (!file.exists()) {
        const bool created = file.open(QIODevice::WriteOnly);
        VL_ASSERT(created, QStringLiteral("Could not create file at '%1'.").arg(path));
    }
    return QUrl::fromLocalFile(path);
}

QIcon VLOpenFileCache::iconForAliasOfFileWithName(const QString& fileName) const
{
    // A name may carry more text after a blank: "a.txt (abc)" has the suffix "txt (abc)", which
    // becomes "txt".
    const QString extension = QFileInfo(fileName).suffix().section(QLatin1Char(' '), 0, 0);
    // The "file." in front makes the extension a suffix again, as emptyFileURLForFileName reads
    // only what follows the last dot.
    const QString placeholder =
        emptyFileURLForFileName(extension.isEmpty() ? QString() : QStringLiteral("file.") + extension)
            .toLocalFile();
    return VLImages::iconForMimeTypeNamed(QMimeDatabase().mimeTypeForFile(placeholder).name());
}

QIcon VLOpenFileCache::iconForDirectoryAlias() const
{
    return VLImages::folderIcon();
}
