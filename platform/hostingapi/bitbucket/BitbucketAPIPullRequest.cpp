/*
 * Reads one pull request object of the service's JSON into a BitbucketAPIPullRequest. The ID is
 * checked first and decides whether there is a result; the other fields are lenient and fall back
 * to empty values. Source and destination go through the same branch reader.
 */
#include "BitbucketAPIPullRequest.h"

#include "HostingAPIDates.h"

namespace {

QDateTime date(const QJsonObject& object, const char* key)
{
    return HostingAPIDates::fromISOString(object.value(QLatin1String(key)).toString());
}

// Serves both ends of the pull request. A missing "branch" or "commit" object leaves its string
// empty and doesn't reject the pull request.
BitbucketAPIPullRequest::Branch branch(const QJsonObject& object)
{
    BitbucketAPIPullRequest::Branch branch;
    branch.ref = object.value(QLatin1String("branch")).toObject().value(QLatin1String("name")).toString();
    branch.commitHash =
        object.value(QLatin1String("commit")).toObject().value(QLatin1String("hash")).toString();
    branch.repository =
        BitbucketAPIRepository::fromJSON(object.value(QLatin1String("repository")).toObject());
    // An explicit null marks the repository as gone, while a missing key doesn't. The optional
    // above can't tell these two apart, as both reach its reader as an empty object.
    branch.isRepositoryGone =
        object.contains(QLatin1String("repository")) && object.value(QLatin1String("repository")).isNull();
    return branch;
}

} // namespace

std::optional<BitbucketAPIPullRequest> BitbucketAPIPullRequest::fromJSON(const QJsonObject& object)
{
    BitbucketAPIPullRequest request;
    const QJsonValue id = object.value(QLatin1String("id"));
    // A missing ID, a text such as "12" and a negative number all end in the refusal below, so a
    // result has an ID of at least 1.
    request.pullRequestID = id.isDouble() ? id.toInteger() : 0;
    if (request.pullRequestID <= 0)
        return std::nullopt;
    request.title = object.value(QLatin1String("title")).toString();
    request.body = object.value(QLatin1String("description")).toString();
    request.state = object.value(QLatin1String("state")).toString();
    request.isDraft = object.value(QLatin1String("draft")).toBool();
    request.author = BitbucketAPIUser::fromJSON(object.value(QLatin1String("author")).toObject());
    request.source = branch(object.value(QLatin1String("source")).toObject());
    request.destination = branch(object.value(QLatin1String("destination")).toObject());
    request.createdDate = date(object, "created_on");
    request.updatedDate = date(object, "updated_on");
    request.htmlURL = object.value(QLatin1String("links"))
                          .toObject()
                          .value(QLatin1String("html"))
                          .toObject()
                          .value(QLatin1String("href"))
                          .toString();
    const QJsonValue comments = object.value(QLatin1String("comment_count"));
    // -1 means that the answer gave no count, which differs from 0, a pull request without
    // comments.
    request.commentCount = comments.isDouble() ? comments.toInteger() : -1;
    return request;
}
