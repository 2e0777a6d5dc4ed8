/*
 * Turns the JSON of one pull request into a record with its author, dates, two branch sides and
 * page address. The small helpers read dates and nested commit IDs, and the user and repository
 * types parse their own parts. Only a missing or unusable ID rejects the request; other absent
 * fields stay empty.
 */
#include "AzureDevOpsAPIPullRequest.h"

#include "HostingAPIDates.h"

namespace {

QDateTime date(const QJsonObject& object, const char* key)
{
    return HostingAPIDates::fromISOString(object.value(QLatin1String(key)).toString());
}

QString commitOf(const QJsonObject& object, const char* key)
{
    // Each missing level reads as an empty object, so an absent commit gives an empty hash.
    return object.value(QLatin1String(key)).toObject().value(QLatin1String("commitId")).toString();
}

} // namespace

std::optional<AzureDevOpsAPIPullRequest> AzureDevOpsAPIPullRequest::fromJSON(const QJsonObject& object)
{
    AzureDevOpsAPIPullRequest request;
    const QJsonValue id = object.value(QLatin1String("pullRequestId"));
    // Only a JSON number counts: the text "42" becomes 0 and is rejected like a missing ID.
    request.pullRequestID = id.isDouble() ? id.toInteger() : 0;
    if (request.pullRequestID <= 0)
        return std::nullopt;
    request.title = object.value(QLatin1String("title")).toString();
    request.body = object.value(QLatin1String("description")).toString();
    request.status = object.value(QLatin1String("status")).toString();
    request.isDraft = object.value(QLatin1String("isDraft")).toBool();
    request.user = AzureDevOpsAPIUser::fromIdentityRefJSON(object.value(QLatin1String("createdBy")).toObject());
    request.createdAt = date(object, "creationDate");
    request.closedAt = date(object, "closedDate");
    const auto repository =
        AzureDevOpsAPIRepository::fromJSON(object.value(QLatin1String("repository")).toObject());
    request.targetBranch = {object.value(QLatin1String("targetRefName")).toString(),
                            commitOf(object, "lastMergeTargetCommit"), repository};
    const QJsonObject forkSource = object.value(QLatin1String("forkSource")).toObject();
    const auto fork =
        AzureDevOpsAPIRepository::fromJSON(forkSource.value(QLatin1String("repository")).toObject());
    // A fork deleted since leaves its source naming no repository: not the target's, whose
    // branch of that name is another.
    const bool forkGone = forkSource.contains(QLatin1String("repository")) &&
                          forkSource.value(QLatin1String("repository")).isNull();
    // A parsed fork is used when there is one, and a deleted fork keeps its empty result.
    // Otherwise the branch lies in the target's own repository, as when the answer has no
    // "forkSource".
    request.sourceBranch = {object.value(QLatin1String("sourceRefName")).toString(),
                            commitOf(object, "lastMergeSourceCommit"), fork || forkGone ? fork : repository,
                            forkGone};
    // The answer links no page of its own: the repository's page names it.
    const QUrl web(object.value(QLatin1String("_links"))
                       .toObject()
                       .value(QLatin1String("web"))
                       .toObject()
                       .value(QLatin1String("href"))
                       .toString());
    // The answer's own web link wins. Failing that, a repository page ending in "/_git/app" and ID
    // 42 give "/_git/app/pullrequest/42"; with neither, the address stays empty.
    if (web.isValid() && !web.isEmpty())
        request.htmlURL = web;
    else if (repository && repository->webURL.isValid() && !repository->webURL.isEmpty())
        request.htmlURL = QUrl(repository->webURL.toString() + QStringLiteral("/pullrequest/") +
                               QString::number(request.pullRequestID));
    return request;
}
