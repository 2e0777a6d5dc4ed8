#include "VLGitURLHelpers.h"

#include "SCPURLStringToNSURLTransformer.h"
#include "VLGitRemote.h"
#include "VLServiceRepository.h"

#include <QDir>

namespace {

QString schemeOf(const QUrl& url)
{
    return url.scheme().toLower();
}

int defaultPortOfScheme(const QString& scheme)
{
    if (scheme == QLatin1String("http"))
        return 80;
    if (scheme == QLatin1String("https"))
        return 443;
    if (scheme == QLatin1String("ssh") || scheme == QLatin1String("svn+ssh"))
        return 22;
    return -1;
}

} // namespace

QUrl VLGitURLHelpers::URLWithGitURLString(const QString& string)
{
    if (SCPURLStringToNSURLTransformer::isSCPURLString(string))
        return SCPURLStringToNSURLTransformer::URLFromSCPURLString(string);
    if (string.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(string);
    const QUrl url(string, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() ? url : QUrl();
}

bool VLGitURLHelpers::isSSHProtocol(const QUrl& url)
{
    const QString scheme = schemeOf(url);
    return scheme == QLatin1String("ssh") || scheme == QLatin1String("svn+ssh");
}

bool VLGitURLHelpers::isSVNSSHProtocol(const QUrl& url)
{
    return schemeOf(url) == QLatin1String("svn+ssh");
}

bool VLGitURLHelpers::isHTTPProtocol(const QUrl& url)
{
    const QString scheme = schemeOf(url);
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool VLGitURLHelpers::isHTTPSProtocol(const QUrl& url)
{
    return schemeOf(url) == QLatin1String("https");
}

bool VLGitURLHelpers::requiresAuthentication(const QUrl& url)
{
    const QString scheme = schemeOf(url);
    return url.isValid() && !scheme.isEmpty() && scheme != QLatin1String("git") &&
           scheme != QLatin1String("file");
}

QUrl VLGitURLHelpers::URLByDeletingPathAndQueryString(const QUrl& url)
{
    QUrl result = url;
    result.setPath(QString());
    result.setQuery(QString());
    result.setFragment(QString());
    return result;
}

QUrl VLGitURLHelpers::URLBySettingUser(const QUrl& url, const QString& user)
{
    QUrl result = url;
    result.setUserName(user.isEmpty() ? QString() : user);
    return result;
}

QUrl VLGitURLHelpers::normalizedKeychainURL(const QUrl& url)
{
    QUrl result = url;
    result.setScheme(schemeOf(url));
    result.setHost(url.host().toLower());
    result.setPassword(QString());
    result.setQuery(QString());
    result.setFragment(QString());
    if (result.port() == defaultPortOfScheme(result.scheme()))
        result.setPort(-1);
    QString path = result.path();
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    result.setPath(path == QLatin1String("/") ? QString() : path);
    return result;
}

QString VLGitURLHelpers::URLStringWithoutPassword(const QString& string)
{
    // Cut from the text itself, so that the rest keeps git's spelling and encoding.
    const qsizetype schemeEnd = string.indexOf(QLatin1String("://"));
    if (schemeEnd <= 0)
        return string;
    const qsizetype authorityStart = schemeEnd + 3;
    qsizetype authorityEnd = string.size();
    for (const QChar end : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = string.indexOf(end, authorityStart);
        if (at >= 0 && at < authorityEnd)
            authorityEnd = at;
    }
    const qsizetype at = string.lastIndexOf(QLatin1Char('@'), authorityEnd - 1);
    if (at < authorityStart)
        return string;
    const qsizetype colon = string.indexOf(QLatin1Char(':'), authorityStart);
    if (colon < 0 || colon > at)
        return string;
    return string.left(colon) + string.mid(at);
}

QUrl VLGitURLHelpers::webURLWithRemoteURL(const QString& remoteURL)
{
    const QUrl url(remoteURL, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !isHTTPProtocol(url))
        return {};
    QUrl web = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment |
                            QUrl::StripTrailingSlash);
    if (web.path().endsWith(QLatin1String(".git")))
        web.setPath(web.path().chopped(4));
    return web;
}

QUrl VLGitURLHelpers::webURLOfRemote(const VLGitRemote& remote)
{
    if (const auto linked = remote.serviceRepository()) {
        const QUrl page = linked->webURL();
        if (page.isValid() && !page.host().isEmpty() && isHTTPProtocol(page) && page.userInfo().isEmpty())
            return page;
    }
    return webURLWithRemoteURL(remote.url());
}
