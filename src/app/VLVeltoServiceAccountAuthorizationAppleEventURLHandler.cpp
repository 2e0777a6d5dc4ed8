/*
 * Turns the sign-in redirect URL into an application event carrying its code and state.
 * canHandleURL holds all the checks and eventFromURL runs it first, so extraction can rely on both
 * values being present.
 */
#include "VLVeltoServiceAccountAuthorizationAppleEventURLHandler.h"

#include "VLCloneRepoAppleEventURLHandler.h"

#include <QUrlQuery>

namespace {

const QString AuthorizedServiceAccountHost = QStringLiteral("authorizedServiceAccount");

} // namespace

// QUrl lower-cases the host, while the constant has capitals, so an exact comparison would never
// match.
bool VLVeltoServiceAccountAuthorizationAppleEventURLHandler::canHandleURL(const QUrl& url) const
{
    if (!url.isValid() ||
        url.scheme().compare(QLatin1String(VLApplicationURLScheme), Qt::CaseInsensitive) != 0 ||
        url.host().compare(AuthorizedServiceAccountHost, Qt::CaseInsensitive) != 0)
        return false;
    const QUrlQuery query(url);
    // Exactly two items, both named and non-empty: "code=a&state=b" passes, "code=a&code=b" has no
    // state and fails, and "code=a&state=b&x=1" fails on the count.
    return query.queryItems().size() == 2 &&
           !query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded).isEmpty() &&
           !query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded).isEmpty();
}

std::optional<VLAppleEvent>
VLVeltoServiceAccountAuthorizationAppleEventURLHandler::eventFromURL(const QUrl& url) const
{
    if (!canHandleURL(url))
        return std::nullopt;
    const QUrlQuery query(url);
    // Argument 0 is the code and argument 1 the state, both with percent sequences decoded, so
    // "a%2Fb" arrives as "a/b".
    return VLAppleEvent(qint64(VLAppleEventAction::AuthorizedServiceAccount),
                        {query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded),
                         query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded)});
}

bool VLVeltoServiceAccountAuthorizationAppleEventURLHandler::canHandleEventAction(qint64 action) const
{
    return action == qint64(VLAppleEventAction::AuthorizedServiceAccount);
}
