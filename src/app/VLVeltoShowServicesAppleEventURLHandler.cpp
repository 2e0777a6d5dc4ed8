/*
 * Converts between the services URL and the event that shows the services, in both directions. The
 * event has no arguments, so the action number alone identifies it on the way back.
 */
#include "VLVeltoShowServicesAppleEventURLHandler.h"

#include "VLCloneRepoAppleEventURLHandler.h"

namespace {

const QString ServicesHost = QStringLiteral("services");

} // namespace

// Scheme and host are compared without regard to case. The path may be empty or "/", as links are
// written both ways; "/x" is refused.
bool VLVeltoShowServicesAppleEventURLHandler::canHandleURL(const QUrl& url) const
{
    const QString path = url.path();
    return url.isValid() && url.scheme().compare(QLatin1String(VLApplicationURLScheme), Qt::CaseInsensitive) == 0 &&
           url.host().compare(ServicesHost, Qt::CaseInsensitive) == 0 &&
           (path.isEmpty() || path == QLatin1String("/"));
}

std::optional<VLAppleEvent> VLVeltoShowServicesAppleEventURLHandler::eventFromURL(const QUrl& url) const
{
    if (!canHandleURL(url))
        return std::nullopt;
    // The action travels as a qint64, hence the cast here and in canHandleEventAction; both must
    // name the same enumerator for the round trip to work.
    return VLAppleEvent(qint64(VLAppleEventAction::ShowServices), {});
}

bool VLVeltoShowServicesAppleEventURLHandler::canHandleEventAction(qint64 action) const
{
    return action == qint64(VLAppleEventAction::ShowServices);
}

std::optional<QUrl> VLVeltoShowServicesAppleEventURLHandler::URLFromEvent(const VLAppleEvent& event) const
{
    if (!canHandleEventAction(event.action()))
        return std::nullopt;
    // Built without a path, a form that canHandleURL accepts.
    QUrl url;
    url.setScheme(QString::fromLatin1(VLApplicationURLScheme));
    url.setHost(ServicesHost);
    return url;
}
