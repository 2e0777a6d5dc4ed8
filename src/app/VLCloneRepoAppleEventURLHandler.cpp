/*
 * Turns clone links into events, and such events back into links. Both directions pass the remote
 * through isAcceptableRemoteURL(), so a remote with another scheme or without a host yields
 * nothing either way. Links going out have the openRepo form under Velto's own scheme, which
 * canHandleURL() takes back in.
 */
#include "VLCloneRepoAppleEventURLHandler.h"

#include <QUrlQuery>

namespace {

const QString OpenRepoHost = QStringLiteral("openRepo");
const QString CloneRepoHost = QStringLiteral("cloneRepo");

// Under the website schemes a cloneRepo host is not accepted. The case is ignored because QUrl
// lowers it in hosts: "cloneRepo" arrives as "clonerepo".
bool isCloneRepoLink(const QUrl& url)
{
    return url.scheme().compare(QString::fromLatin1(VLApplicationURLScheme), Qt::CaseInsensitive) == 0 &&
           url.host().compare(CloneRepoHost, Qt::CaseInsensitive) == 0;
}

} // namespace

bool VLCloneRepoAppleEventURLHandler::canHandleURL(const QUrl& url) const
{
    static const QStringList schemes{QString::fromLatin1(VLApplicationURLScheme),
                                     QStringLiteral("x-github-client"), QStringLiteral("github-mac")};
    return url.isValid() && ((schemes.contains(url.scheme(), Qt::CaseInsensitive) &&
                              url.host().compare(OpenRepoHost, Qt::CaseInsensitive) == 0) ||
                             isCloneRepoLink(url));
}

std::optional<VLAppleEvent> VLCloneRepoAppleEventURLHandler::eventFromURL(const QUrl& url) const
{
    if (!canHandleURL(url))
        return std::nullopt;
    // An openRepo path is "/<remote URL>", so mid(1) drops the slash after the host. A missing
    // cloneUrl gives empty text, which the check below refuses.
    const QString remote = isCloneRepoLink(url)
                               ? QUrlQuery(url).queryItemValue(QStringLiteral("cloneUrl"), QUrl::FullyDecoded)
                               : url.path(QUrl::FullyDecoded).mid(1);
    if (!isAcceptableRemoteURL(QUrl(remote)))
        return std::nullopt;
    return VLAppleEvent(qint64(VLAppleEventAction::OpenRepository), {remote});
}

bool VLCloneRepoAppleEventURLHandler::canHandleEventAction(qint64 action) const
{
    return action == qint64(VLAppleEventAction::OpenRepository);
}

std::optional<QUrl> VLCloneRepoAppleEventURLHandler::URLFromEvent(const VLAppleEvent& event) const
{
    if (!canHandleEventAction(event.action()) || event.arguments().isEmpty() ||
        !isAcceptableRemoteURL(QUrl(event.arguments().last())))
        return std::nullopt;
    QUrl url;
    url.setScheme(QString::fromLatin1(VLApplicationURLScheme));
    url.setHost(OpenRepoHost);
    // setPath() takes decoded text and escapes "?" and "%", which the full decoding in
    // eventFromURL() undoes.
    url.setPath(QLatin1Char('/') + event.arguments().last());
    return url;
}

bool VLCloneRepoAppleEventURLHandler::isAcceptableRemoteURL(const QUrl& url)
{
    static const QStringList schemes{QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("ssh"),
                                     QStringLiteral("git")};
    // The "user@host:path" form has no scheme and so is refused.
    return url.isValid() && schemes.contains(url.scheme(), Qt::CaseInsensitive) && !url.host().isEmpty();
}
