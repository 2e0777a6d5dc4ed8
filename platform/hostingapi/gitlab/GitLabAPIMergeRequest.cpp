#include "GitLabAPIMergeRequest.h"

#include "HostingAPIDates.h"

namespace {

QDateTime date(const QJsonObject& object, const char* key)
{
    return HostingAPIDates::fromISOString(object.value(QLatin1String(key)).toString());
}

QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

// Gives absent for a missing key, a null, a text such as "5" and a number with a fraction such as
// 1.5.
qint64 integer(const QJsonObject& object, const char* key, qint64 absent)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? value.toInteger(absent) : absent;
}

} // namespace

std::optional<GitLabAPIMergeRequest> GitLabAPIMergeRequest::fromJSON(const QJsonObject& object,
                                                                     GitLabAPIUserReader& users)
{
    GitLabAPIMergeRequest request;
    request.pullRequestID = integer(object, "id", 0);
    if (request.pullRequestID <= 0)
        return std::nullopt;
    // A missing number becomes -1, not the field's initial 0.
    request.number = integer(object, "iid", -1);
    request.title = text(object, "title");
    request.body = text(object, "description");
    request.state = text(object, "state");
    // Servers before 14.0 name it "work_in_progress" only.
    request.isDraft = object.value(QLatin1String("draft")).toBool() ||
                      object.value(QLatin1String("work_in_progress")).toBool();
    request.author = users.userFromJSON(object.value(QLatin1String("author")));
    request.assignee = users.userFromJSON(object.value(QLatin1String("assignee")));
    request.sourceBranch = text(object, "source_branch");
    request.targetBranch = text(object, "target_branch");
    request.commitHash = text(object, "sha");
    request.sourceProjectID = integer(object, "source_project_id", 0);
    // Tells a null from a missing key, which both leave the ID at 0: null sets the flag, a missing
    // key doesn't, and 7 gives ID 7 with the flag clear.
    request.isSourceProjectGone = object.contains(QLatin1String("source_project_id")) &&
                                  object.value(QLatin1String("source_project_id")).isNull();
    request.targetProjectID = integer(object, "target_project_id", 0);
    // -1 means the count wasn't given, as opposed to 0 for no notes.
    request.userNotesCount = integer(object, "user_notes_count", -1);
    request.createdAt = date(object, "created_at");
    request.closedAt = date(object, "closed_at");
    request.mergedAt = date(object, "merged_at");
    request.webURL = text(object, "web_url");
    return request;
}
