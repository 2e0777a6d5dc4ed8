/*
 * Reduces local paths and service URLs to one spelling so that they can be compared as text. The
 * file, directory and repository forms all end in KDNormalizedPath, while a service URL is rebuilt
 * from selected parts.
 */
#include "KDURLAdditions.h"

#include <QDir>

QString KDNormalizedPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    // A relative path is resolved against the process's current directory at the time of the call.
    QString cleaned = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    // Above the root there is only the root; the lexical clean keeps those "..".
    while (cleaned == QLatin1String("/..") || cleaned.startsWith(QLatin1String("/../")))
        cleaned = cleaned.size() == 3 ? QStringLiteral("/") : cleaned.mid(3);
    // For example, "/../../a" has become "/../a" and then "/a".
    return cleaned;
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

QUrl normalizedServiceHostURL(const QUrl& url)
{
    if (!url.isValid() || url.isEmpty())
        return {};
    QString path = url.path().isEmpty() ? QStringLiteral("/") : QDir::cleanPath(url.path());
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    // cleanPath drops a trailing slash, so "/v1" and "/v1/" both arrive as "/v1" and leave as
    // "/v1/".
    if (!path.endsWith(QLatin1Char('/')))
        path.append(QLatin1Char('/'));
    QUrl normal;
    normal.setScheme(url.scheme());
    normal.setHost(url.host(QUrl::FullyDecoded));
    normal.setPort(url.port());
    normal.setPath(path);
    return normal;
}
