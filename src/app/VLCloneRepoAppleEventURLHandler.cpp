#include "VLCloneRepoAppleEventURLHandler.h"

namespace {

const QString OpenRepoHost = QStringLiteral("openRepo");

} // namespace

bool VLCloneRepoAppleEventURLHandler::canHandleURL(const QUrl& url) const
{
    static const QStringList schemes{QString::fromLatin1(VLApplicationURLScheme),
                                     QStringLiteral("x-github-client"), QStringLiteral("github-mac")};
    return url.isValid() && schemes.contains(url.scheme(), Qt::CaseInsensitive) &&
           url.host().compare(OpenRepoHost, Qt::CaseInsensitive) == 0;
}

std::optional<VLAppleEvent> VLCloneRepoAppleEventURLHandler::eventFromURL(const QUrl& url) const
{
    if (!canHandleURL(url))
        return std::nullopt;
    const QString remote = url.path(QUrl::FullyDecoded).mid(1);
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
    url.setPath(QLatin1Char('/') + event.arguments().last());
    return url;
}

bool VLCloneRepoAppleEventURLHandler::isAcceptableRemoteURL(const QUrl& url)
{
    static const QStringList schemes{QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("ssh"),
                                     QStringLiteral("git")};
    return url.isValid() && schemes.contains(url.scheme(), Qt::CaseInsensitive) && !url.host().isEmpty();
}
