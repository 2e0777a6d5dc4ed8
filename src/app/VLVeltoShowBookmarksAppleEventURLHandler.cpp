/*
 * Converts between the bookmarks URL and the event that shows the repositories manager, in both
 * directions. Each conversion first asks its own check, canHandleURL or canHandleEventAction, and
 * gives nullopt when that refuses.
 */
#include "VLVeltoShowBookmarksAppleEventURLHandler.h"

#include "VLCloneRepoAppleEventURLHandler.h"

namespace {
const QString BookmarksHost = QStringLiteral("bookmarks");
} // namespace

// The exact host comparison works for any capitalization in the link, because QUrl lower-cases the
// host and the constant is lower case.
bool VLVeltoShowBookmarksAppleEventURLHandler::canHandleURL(const QUrl& url) const
{
    const QString path = url.path();
    return url.isValid() && url.scheme().compare(QLatin1String(VLApplicationURLScheme), Qt::CaseInsensitive) == 0 &&
           url.host() == BookmarksHost && (path.isEmpty() || path == QLatin1String("/"));
}

std::optional<VLAppleEvent> VLVeltoShowBookmarksAppleEventURLHandler::eventFromURL(const QUrl& url) const
{
    if (!canHandleURL(url))
        return std::nullopt;
    return VLAppleEvent(qint64(VLAppleEventAction::ShowRepositoriesManager), {});
}

bool VLVeltoShowBookmarksAppleEventURLHandler::canHandleEventAction(qint64 action) const
{
    return action == qint64(VLAppleEventAction::ShowRepositoriesManager);
}

std::optional<QUrl> VLVeltoShowBookmarksAppleEventURLHandler::URLFromEvent(const VLAppleEvent& event) const
{
    if (!canHandleEventAction(event.action()))
        return std::nullopt;
    // The path stays empty, which canHandleURL accepts just like "/", so the URL built here
    // converts back into the same event.
    QUrl url;
    url.setScheme(QString::fromLatin1(VLApplicationURLScheme));
    url.setHost(BookmarksHost);
    return url;
}
