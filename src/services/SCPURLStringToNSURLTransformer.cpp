/*
 * Rewrites addresses as text in both directions, with an empty result for input that doesn't fit.
 */
#include "SCPURLStringToNSURLTransformer.h"

bool SCPURLStringToNSURLTransformer::isSCPURLString(const QString& string)
{
    if (string.isEmpty() || string.contains(QLatin1String("://")))
        return false;
    const QStringList parts = string.split(QLatin1Char(':'));
    // "host:a:b" splits into three parts and "host:" leaves an empty second one, so both are
    // refused.
    return parts.size() == 2 && !parts[1].isEmpty();
}

QUrl SCPURLStringToNSURLTransformer::URLFromSCPURLString(const QString& string)
{
    if (!isSCPURLString(string))
        return {};
    QString address = string;
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    const bool slashFollows = colon + 1 < address.size() && address[colon + 1] == QLatin1Char('/');
    // Both "git@host:team/repo.git" and "git@host:/team/repo.git" become "git@host/team/repo.git":
    // the second loses two characters, so no double slash appears.
    address.replace(colon, slashFollows ? 2 : 1, QStringLiteral("/"));
    return QUrl(QStringLiteral("ssh://") + address, QUrl::StrictMode);
}

QString SCPURLStringToNSURLTransformer::SCPURLStringFromNSURL(const QUrl& url)
{
    if (url.scheme().compare(QLatin1String("ssh"), Qt::CaseInsensitive) != 0 || url.path().isEmpty())
        return {};
    QString path = url.path();
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    const QString user = url.userName();
    return (user.isEmpty() ? QString() : user + QLatin1Char('@')) + url.host() + QLatin1Char(':') + path;
}
