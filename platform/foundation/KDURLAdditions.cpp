#include "KDURLAdditions.h"

#include <QDir>

QString KDNormalizedPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

QUrl KDFileURL(const QString& path)
{
    const QString normalized = KDNormalizedPath(path);
    return normalized.isEmpty() ? QUrl() : QUrl::fromLocalFile(normalized);
}

QUrl normalizedFileURL(const QUrl& url)
{
    if (!url.isLocalFile())
        return url;
    return KDFileURL(url.toLocalFile());
}

QUrl normalizedDirectoryTypeFileURL(const QUrl& url)
{
    return normalizedFileURL(url);
}

QUrl normalizedRepositoryURL(const QUrl& url)
{
    return normalizedDirectoryTypeFileURL(url);
}
