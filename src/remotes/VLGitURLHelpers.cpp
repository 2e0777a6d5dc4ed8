#include "VLGitURLHelpers.h"

#include "SCPURLStringToNSURLTransformer.h"
#include "VLGitRemote.h"
#include "VLServiceRepository.h"

#include <QDir>
#include <optional>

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
    const bool isSCP = SCPURLStringToNSURLTransformer::isSCPURLString(string);
    if (!isSCP && string.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(string);
    const auto parsed = [isSCP](const QString& text) {
        return isSCP ? SCPURLStringToNSURLTransformer::URLFromSCPURLString(text)
                     : QUrl(text, QUrl::StrictMode);
    };
    QUrl url = parsed(string);
    // git reaches a path with spaces over ssh, git:// and file:// as typed ("host:team repo.git"),
    // decoding a "%20" as well; a strict parse refused the space, and the connection then went
    // without its key, its SSH wrapper and its server. curl refuses a space in an http URL.
    if (!url.isValid() && string.contains(QLatin1Char(' '))) {
        const QUrl encoded = parsed(QString(string).replace(QLatin1Char(' '), QLatin1String("%20")));
        if (!isHTTPProtocol(encoded))
            url = encoded;
    }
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

namespace {

// Where the user info of a URL as written lies: from the authority's start to its last "@", and
// the colon that starts its password (-1 for none). Nothing for a URL without user info.
struct UserInfoSpan {
    qsizetype start = -1;
    qsizetype at = -1;
    qsizetype colon = -1;
};

std::optional<UserInfoSpan> userInfoSpan(const QString& string)
{
    const qsizetype schemeEnd = string.indexOf(QLatin1String("://"));
    if (schemeEnd <= 0)
        return std::nullopt;
    UserInfoSpan span;
    span.start = schemeEnd + 3;
    qsizetype authorityEnd = string.size();
    for (const QChar end : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = string.indexOf(end, span.start);
        if (at >= 0 && at < authorityEnd)
            authorityEnd = at;
    }
    span.at = string.lastIndexOf(QLatin1Char('@'), authorityEnd - 1);
    if (span.at < span.start)
        return std::nullopt;
    const qsizetype colon = string.indexOf(QLatin1Char(':'), span.start);
    span.colon = colon >= 0 && colon < span.at ? colon : -1;
    return span;
}

} // namespace

QString VLGitURLHelpers::URLStringWithoutPassword(const QString& string)
{
    // Cut from the text itself, so that the rest keeps git's spelling and encoding.
    const auto span = userInfoSpan(string);
    if (!span || span->colon < 0)
        return string;
    return string.left(span->colon) + string.mid(span->at);
}

QString VLGitURLHelpers::passwordOfURLString(const QString& string)
{
    const auto span = userInfoSpan(string);
    if (!span || span->colon < 0)
        return {};
    return QUrl::fromPercentEncoding(string.mid(span->colon + 1, span->at - span->colon - 1).toUtf8());
}

QString VLGitURLHelpers::URLStringWithPassword(const QString& string, const QString& password)
{
    const QString without = URLStringWithoutPassword(string);
    const auto span = userInfoSpan(without);
    if (!span || password.isEmpty() || span->at == span->start)
        return without;
    return without.left(span->at) + QLatin1Char(':') +
           QString::fromLatin1(QUrl::toPercentEncoding(password)) + without.mid(span->at);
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
    // A URL written as a shortcut ("lh:team/app.git") has the page of the one git rewrites it to;
    // one written as a page's address keeps that page when git reaches it over ssh.
    const QUrl page = webURLWithRemoteURL(remote.url());
    return page.isValid() || remote.rewrittenURL().isEmpty() ? page
                                                             : webURLWithRemoteURL(remote.rewrittenURL());
}
