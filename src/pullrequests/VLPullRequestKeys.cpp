/*
 * Derives strings from managed records, so that views and caches can compare and store plain text
 * instead of holding on to the records.
 */
#include "VLPullRequestKeys.h"

#include "KDStringAdditions.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"

bool VLPullRequestKeys::isDestroyed(const ManagedObject& record)
{
    return record.isDeleted() || !record.managedObjectContext();
}

QString VLPullRequestKeys::pullRequestKey(const VLServicePullRequest& pullRequest)
{
    return KDMD5HexString(pullRequest.objectID().uriRepresentation().toString(QUrl::FullyEncoded).toUtf8());
}

// For identifier 42 of a service named GitHub this gives "GitHub420", and "GitHub421" once the
// record is destroyed. A missing user or service only leaves the first part empty. The last digit
// keeps the string of a record from being empty, so it cannot equal the one for no pull request.
QString VLPullRequestKeys::identityString(const std::shared_ptr<VLServicePullRequest>& pullRequest)
{
    if (!pullRequest)
        return QString();
    const auto user = pullRequest->user();
    const auto service = user ? user->service() : nullptr;
    return (service ? service->name() : QString()) + pullRequest->identifier() +
           (isDestroyed(*pullRequest) ? QLatin1Char('1') : QLatin1Char('0'));
}
