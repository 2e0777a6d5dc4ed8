/*
 * Converts between repository URLs and events that carry the repository's UUID. The path helper
 * decides what counts as an identifier, and both directions depend on it: reading a URL takes the
 * UUID from it, and building one ends with the same canHandleURL check.
 */
#include "VLVeltoShowRepositoryAppleEventURLHandler.h"

#include "VLCloneRepoAppleEventURLHandler.h"

#include <QUuid>

namespace {

const QString RepositoryHost = QStringLiteral("repository");

// The UUID of the path "/<uuid>" as written; empty for anything else.
QString repositoryUUIDFromPath(const QString& path)
{
    // The search from index 1 finds any second slash, so "/a/b" and even a trailing slash after a
    // UUID are refused.
    if (!path.startsWith(QLatin1Char('/')) || path.indexOf(QLatin1Char('/'), 1) >= 0)
        return {};
    // The text is returned as it was written rather than through QUuid, whose own string form adds
    // braces and lower-cases the digits. The all-zero UUID counts as null and is refused.
    const QString text = path.mid(1);
    // Records keep the plain form: 36 characters, no braces.
    return text.size() == 36 && !QUuid::fromString(text).isNull() ? text : QString();
}

} // namespace

bool VLVeltoShowRepositoryAppleEventURLHandler::canHandleURL(const QUrl& url) const
{
    return url.isValid() && url.scheme().compare(QLatin1String(VLApplicationURLScheme), Qt::CaseInsensitive) == 0 &&
           url.host() == RepositoryHost && !repositoryUUIDFromPath(url.path()).isEmpty() && !url.hasQuery() &&
           !url.hasFragment();
}

std::optional<VLAppleEvent> VLVeltoShowRepositoryAppleEventURLHandler::eventFromURL(const QUrl& url) const
{
    if (!canHandleURL(url))
        return std::nullopt;
    return VLAppleEvent(qint64(VLAppleEventAction::ShowRepository), {repositoryUUIDFromPath(url.path())});
}

bool VLVeltoShowRepositoryAppleEventURLHandler::canHandleEventAction(qint64 action) const
{
    return action == qint64(VLAppleEventAction::ShowRepository);
}

std::optional<QUrl> VLVeltoShowRepositoryAppleEventURLHandler::URLFromEvent(const VLAppleEvent& event) const
{
    // The count is checked before first() is called below, which needs a non-empty list.
    if (!canHandleEventAction(event.action()) || event.arguments().size() != 1)
        return std::nullopt;
    QUrl url;
    url.setScheme(QString::fromLatin1(VLApplicationURLScheme));
    url.setHost(RepositoryHost);
    url.setPath(QLatin1Char('/') + event.arguments().first());
    // Checks the argument after the fact: "abc" gives the path "/abc", which is no UUID, so no URL
    // is returned.
    return canHandleURL(url) ? std::optional<QUrl>(url) : std::nullopt;
}
