/*
 * Maps the JSON of a pull request to a GitHubAPIPullRequest, for entries of a list as well as for
 * a single answer. Small helpers read dates, texts, numbers and the two branches, each with a
 * fixed result for absent fields, so that a missing ID is what refuses the whole object. The
 * caller's account reader is passed on to each place where a user is read.
 */
#include "GitHubAPIPullRequest.h"

#include "HostingAPIDates.h"

#include <QJsonArray>

namespace {

QDateTime date(const QJsonObject& object, const char* key)
{
    return HostingAPIDates::fromISOString(object.value(QLatin1String(key)).toString());
}

QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

// Gives `absent` for a missing, null or non-numeric value, and for a number with a fraction.
qint64 integer(const QJsonObject& object, const char* key, qint64 absent)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? value.toInteger(absent) : absent;
}

GitHubAPIPullRequest::Branch branch(const QJsonObject& object, GitHubAPIAccountReader& users)
{
    GitHubAPIPullRequest::Branch branch;
    branch.ref = text(object, "ref");
    branch.sha = text(object, "sha");
    branch.user = users.userFromJSON(object.value(QLatin1String("user")));
    branch.repository = GitHubAPIRepository::fromJSON(object.value(QLatin1String("repo")).toObject());
    // True for "repo": null but false when the field is missing, since the answer then says
    // nothing about the repository.
    branch.isRepositoryGone =
        object.contains(QLatin1String("repo")) && object.value(QLatin1String("repo")).isNull();
    return branch;
}

} // namespace

std::optional<GitHubAPIPullRequest> GitHubAPIPullRequest::fromJSON(const QJsonObject& object,
                                                                   GitHubAPIAccountReader& users)
{
    GitHubAPIPullRequest request;
    request.pullRequestID = integer(object, "id", 0);
    if (request.pullRequestID <= 0)
        return std::nullopt;
    request.number = integer(object, "number", -1);
    request.title = text(object, "title");
    request.body = text(object, "body");
    request.state = text(object, "state");
    request.user = users.userFromJSON(object.value(QLatin1String("user")));
    request.assignee = users.userFromJSON(object.value(QLatin1String("assignee")));
    // Entries that yield no account are left out, so the list can be shorter than the answer's.
    for (const QJsonValue& entry : object.value(QLatin1String("assignees")).toArray())
        if (auto account = users.userFromJSON(entry))
            request.assignees.append(std::move(*account));
    request.head = branch(object.value(QLatin1String("head")).toObject(), users);
    request.base = branch(object.value(QLatin1String("base")).toObject(), users);
    request.createdAt = date(object, "created_at");
    request.closedAt = date(object, "closed_at");
    request.mergedAt = date(object, "merged_at");
    request.htmlURL = text(object, "html_url");
    // Here -1 keeps "not told" apart from a real zero: "commits": 0 gives 0, no "commits" gives
    // -1.
    request.commits = integer(object, "commits", -1);
    request.changedFiles = integer(object, "changed_files", -1);
    request.comments = integer(object, "comments", -1);
    request.additions = integer(object, "additions", -1);
    request.deletions = integer(object, "deletions", -1);
    // A null or missing "mergeable" also reads as false, so false does not prove that there is a
    // conflict.
    request.isMergeable = object.value(QLatin1String("mergeable")).toBool();
    request.isDraft = object.value(QLatin1String("draft")).toBool();
    return request;
}
