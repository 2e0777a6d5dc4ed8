/*
 * Serves and changes a Stash server's pull requests and their comments, held in memory as JSON.
 * The read and write handlers return an empty optional for a request that is not theirs, so their
 * caller can try other routes. Each pull request and comment carries a version; a change must name
 * the current one or is refused with 409, and an edit raises it by one. Comments and approvals are
 * stored under "slug#id", and comments lie flat there, nested under their parents only when the
 * activities are read. The accessors lock the mutex themselves, while the two handlers take no
 * lock of their own.
 */
#include "StashDialect.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <functional>

namespace {

LoopbackHTTPServer::Reply json(int status, const QJsonObject& value)
{
    LoopbackHTTPServer::Reply reply;
    reply.status = status;
    reply.body = QJsonDocument(value).toJson(QJsonDocument::Compact);
    return reply;
}

// Wraps the message as the single entry of an "errors" list, with a null context. The exception
// name lets a client tell apart failures that share a status.
LoopbackHTTPServer::Reply error(int status, const QString& message, const QString& exceptionName)
{
    return json(status,
                QJsonObject{{QStringLiteral("errors"),
                             QJsonArray{QJsonObject{{QStringLiteral("context"), QJsonValue()},
                                                    {QStringLiteral("message"), message},
                                                    {QStringLiteral("exceptionName"), exceptionName}}}}});
}

// The 409 of a change made against an older version than the stored one.
LoopbackHTTPServer::Reply outOfDate()
{
    return error(
        409, QStringLiteral("You are attempting to modify a pull request based on out-of-date information."),
        QStringLiteral("com.atlassian.bitbucket.pull.PullRequestOutOfDateException"));
}

// Turns "refs/heads/main" into "main" and leaves a bare "main" as it is, so requests may name a
// branch either way. A ref without an ID gives an empty name.
QString branchOfRef(const QJsonObject& ref)
{
    return ref.value(QStringLiteral("id")).toString().remove(QStringLiteral("refs/heads/"));
}

} // namespace

QList<QJsonObject> StashDialect::pullRequests(const QString& repositorySlug)
{
    const std::lock_guard lock(m_mutex);
    // value() returns an empty list for an unknown repository without creating an entry for it.
    return m_pullRequests.value(repositorySlug);
}

QList<QJsonObject> StashDialect::comments(const QString& repositorySlug, qint64 id)
{
    const std::lock_guard lock(m_mutex);
    return m_comments.value(repositorySlug + QLatin1Char('#') + QString::number(id));
}

// Replaces the whole thread. Replies go into the same flat list and point to their comment by
// "parent".
void StashDialect::setComments(const QString& repositorySlug, qint64 id, const QList<QJsonObject>& comments)
{
    const std::lock_guard lock(m_mutex);
    m_comments[repositorySlug + QLatin1Char('#') + QString::number(id)] = comments;
}

// Version 0 is the one a first edit or deletion has to name. A parentID of 0 means a top-level
// comment.
QJsonObject StashDialect::commentJSON(qint64 id, const QString& text, qint64 parentID) const
{
    QJsonObject comment{{QStringLiteral("id"), id},
                        {QStringLiteral("version"), 0},
                        {QStringLiteral("text"), text},
                        {QStringLiteral("author"), m_user},
                        {QStringLiteral("createdDate"), qint64(1715200000000)},
                        {QStringLiteral("updatedDate"), qint64(1715200000000)}};
    // The field is left out, not set to null, because its presence alone marks a reply when the
    // activities are built.
    if (parentID != 0)
        comment.insert(QStringLiteral("parent"), QJsonObject{{QStringLiteral("id"), parentID}});
    return comment;
}

void StashDialect::addApproval(const QString& repositorySlug, qint64 id)
{
    const std::lock_guard lock(m_mutex);
    // Only a count is kept, starting at 0 for a new key. Each one becomes an "APPROVED" activity
    // by the dialect's own user.
    ++m_approvals[repositorySlug + QLatin1Char('#') + QString::number(id)];
}

// Answers a pull request itself with six segments and its activities with seven. The project key
// in the second segment is not compared, so repositories are told apart by slug alone.
std::optional<LoopbackHTTPServer::Reply>
StashDialect::answerPullRequestRead(const QStringList& resource, const QHash<QString, QString>& query)
{
    // projects, key, repos, slug, pull-requests, id, [activities]
    if (resource.size() < 6 || resource.size() > 7 || resource[0] != QLatin1String("projects") ||
        resource[2] != QLatin1String("repos") || resource[4] != QLatin1String("pull-requests") ||
        (resource.size() == 7 && resource[6] != QLatin1String("activities")))
        return std::nullopt;
    const QString slug = resource[3];
    for (const QJsonObject& pullRequest : m_pullRequests.value(slug)) {
        // Compared as text, so a segment such as "07" does not find pull request 7.
        if (QString::number(pullRequest.value(QStringLiteral("id")).toInteger()) != resource[5])
            continue;
        if (resource.size() == 6)
            return json(200, pullRequest);
        const QString key = slug + QLatin1Char('#') + resource[5];
        const QList<QJsonObject> flat = m_comments.value(key);
        // A comment with its replies beneath it, as the server nests them.
        std::function<QJsonObject(const QJsonObject&)> nested = [&](const QJsonObject& comment) {
            // Collects direct replies and calls itself for each, so depth is unlimited: with 2
            // replying to 1 and 3 replying to 2, comment 1 holds 2, which holds 3. The links must
            // not form a circle, or this would not end. A std::function is used because a lambda
            // held by auto could not call itself by name.
            QJsonArray replies;
            for (const QJsonObject& reply : flat)
                if (reply.value(QStringLiteral("parent")).toObject().value(QStringLiteral("id")) ==
                    comment.value(QStringLiteral("id")))
                    replies.append(nested(reply));
            QJsonObject withReplies = comment;
            // The nesting already shows the parent, so the link is dropped from the nested form.
            withReplies.remove(QStringLiteral("parent"));
            withReplies.insert(QStringLiteral("comments"), replies);
            return withReplies;
        };
        QList<QJsonObject> activities;
        // Approvals come first, with IDs from 500 up. Activities of comments take 1000 plus the
        // comment's ID, so comment 7 becomes activity 1007.
        for (int i = 0; i < m_approvals.value(key); ++i)
            activities.append({{QStringLiteral("id"), 500 + i},
                               {QStringLiteral("action"), QStringLiteral("APPROVED")},
                               {QStringLiteral("user"), m_user}});
        for (const QJsonObject& comment : flat) {
            // A reply shows up twice: nested below its top-level comment, and as a "REPLIED"
            // activity of its own. The latter keeps "parent", which is then the only hint to where
            // it belongs.
            const bool isReply = comment.contains(QStringLiteral("parent"));
            activities.append({{QStringLiteral("id"), 1000 + comment.value(QStringLiteral("id")).toInteger()},
                               {QStringLiteral("action"), QStringLiteral("COMMENTED")},
                               {QStringLiteral("commentAction"),
                                isReply ? QStringLiteral("REPLIED") : QStringLiteral("ADDED")},
                               {QStringLiteral("comment"), isReply ? comment : nested(comment)}});
        }
        return page(activities, query);
    }
    // Reached for an unknown repository as well, since its list is empty.
    return error(404, QStringLiteral("Pull request %1 does not exist.").arg(resource[5]),
                 QStringLiteral("com.atlassian.bitbucket.pull.NoSuchPullRequestException"));
}

std::optional<LoopbackHTTPServer::Reply>
StashDialect::answerPullRequestWrite(const LoopbackHTTPServer::Request& request, const QStringList& resource,
                                     const QHash<QString, QString>& query)
{
    // projects, key, repos, slug, pull-requests, …
    if (request.method == "GET" || resource.size() < 5 || resource[0] != QLatin1String("projects") ||
        resource[2] != QLatin1String("repos") || resource[4] != QLatin1String("pull-requests"))
        return std::nullopt;
    const QString slug = resource[3];
    // A missing or malformed body gives an empty object, so the fields below read as absent.
    const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
    // A reference into the stored map, so the changes below take effect at once without being
    // written back.
    QList<QJsonObject>& requests = m_pullRequests[slug];
    if (resource.size() == 5 && request.method == "POST") {
        // One above the highest ID in the list: 3 and 8 give 9, an empty list gives 1.
        qint64 id = 1;
        for (const QJsonObject& known : std::as_const(requests))
            id = std::max(id, known.value(QStringLiteral("id")).toInteger() + 1);
        QJsonObject created =
            pullRequestJSON(slug, id, sent.value(QStringLiteral("title")).toString(), QStringLiteral("OPEN"),
                            branchOfRef(sent.value(QStringLiteral("fromRef")).toObject()),
                            branchOfRef(sent.value(QStringLiteral("toRef")).toObject()));
        // Set after pullRequestJSON(), so a new pull request starts at version 0 whatever that put
        // there.
        created.insert(QStringLiteral("version"), 0);
        created.insert(QStringLiteral("description"), sent.value(QStringLiteral("description")));
        requests.append(created);
        return json(201, created);
    }
    qsizetype index = -1;
    for (qsizetype i = 0; i < requests.size(); ++i)
        if (QString::number(requests[i].value(QStringLiteral("id")).toInteger()) == resource[5])
            index = i;
    if (index < 0)
        return error(404, QStringLiteral("Pull request %1 does not exist.").arg(resource[5]),
                     QStringLiteral("com.atlassian.bitbucket.pull.NoSuchPullRequestException"));
    QJsonObject& pullRequest = requests[index];
    const qint64 version = pullRequest.value(QStringLiteral("version")).toInteger();
    // PUT /…/pull-requests/{id}, the version in the body.
    if (resource.size() == 6 && request.method == "PUT") {
        // Checked before anything is changed, so a refused update leaves the pull request
        // untouched. A missing version reads as -1, which never equals a version counted up from
        // 0.
        if (sent.value(QStringLiteral("version")).toInteger(-1) != version)
            return outOfDate();
        // A field that was not sent keeps its value; one sent as an empty text is emptied.
        for (const char* field : {"title", "description"})
            if (sent.contains(QLatin1String(field)))
                pullRequest.insert(QLatin1String(field), sent.value(QLatin1String(field)));
        if (sent.contains(QStringLiteral("toRef"))) {
            // Changes a copy of the stored target, so its other fields survive. Both names are
            // rewritten together: "dev" or "refs/heads/dev" gives the ID "refs/heads/dev" and the
            // display name "dev".
            QJsonObject toRef = pullRequest.value(QStringLiteral("toRef")).toObject();
            const QString branch = branchOfRef(sent.value(QStringLiteral("toRef")).toObject());
            toRef.insert(QStringLiteral("id"), QStringLiteral("refs/heads/") + branch);
            toRef.insert(QStringLiteral("displayId"), branch);
            pullRequest.insert(QStringLiteral("toRef"), toRef);
        }
        // A second update that still names the old version now gets the 409.
        pullRequest.insert(QStringLiteral("version"), version + 1);
        return json(200, pullRequest);
    }
    // POST /…/pull-requests/{id}/merge or decline?version=
    if (resource.size() == 7 && request.method == "POST" &&
        (resource[6] == QLatin1String("merge") || resource[6] == QLatin1String("decline"))) {
        // The second condition is needed because a missing version reads as 0, which would match a
        // pull request that was never changed.
        if (query.value(QStringLiteral("version")).toLongLong() != version ||
            !query.contains(QStringLiteral("version")))
            return outOfDate();
        // Copied first because pullRequest refers into the list and is no longer valid after
        // removeAt(). Once merged or declined, the pull request is gone from the list, and reading
        // it gives a 404.
        QJsonObject answer = pullRequest;
        answer.insert(QStringLiteral("state"), resource[6] == QLatin1String("merge")
                                                   ? QStringLiteral("MERGED")
                                                   : QStringLiteral("DECLINED"));
        answer.insert(QStringLiteral("version"), version + 1);
        requests.removeAt(index);
        return json(200, answer);
    }
    // Reached only for a pull request that exists, so no thread is created for an unknown one.
    QList<QJsonObject>& thread = m_comments[slug + QLatin1Char('#') + resource[5]];
    if (resource.size() == 7 && resource[6] == QLatin1String("comments") && request.method == "POST") {
        QJsonObject comment{{QStringLiteral("id"), m_nextWriteID++},
                            {QStringLiteral("version"), 0},
                            {QStringLiteral("text"), sent.value(QStringLiteral("text"))},
                            {QStringLiteral("author"), m_user},
                            {QStringLiteral("createdDate"), qint64(1715200000000)},
                            {QStringLiteral("updatedDate"), qint64(1715200000000)}};
        // The parent is taken over as sent, without looking whether that comment exists.
        if (sent.contains(QStringLiteral("parent")))
            comment.insert(QStringLiteral("parent"), sent.value(QStringLiteral("parent")));
        thread.append(comment);
        return json(201, comment);
    }
    if (resource.size() == 8 && resource[6] == QLatin1String("comments")) {
        for (qsizetype i = 0; i < thread.size(); ++i) {
            if (QString::number(thread[i].value(QStringLiteral("id")).toInteger()) != resource[7])
                continue;
            const qint64 commentVersion = thread[i].value(QStringLiteral("version")).toInteger();
            // A deletion names the version in the query, an edit in its body. Either way a missing
            // one becomes -1 and is refused with the 409 below.
            const qint64 sentVersion =
                request.method == "DELETE"
                    ? query.value(QStringLiteral("version"), QStringLiteral("-1")).toLongLong()
                    : sent.value(QStringLiteral("version")).toInteger(-1);
            if (sentVersion != commentVersion)
                return error(409,
                             QStringLiteral(
                                 "You are attempting to modify a comment based on out-of-date information."),
                             QStringLiteral("com.atlassian.bitbucket.comment.CommentOutOfDateException"));
            if (request.method == "DELETE") {
                // Returns straight after the removal, so the loop does not go on with shifted
                // indexes.
                thread.removeAt(i);
                LoopbackHTTPServer::Reply deleted;
                deleted.status = 204;
                return deleted;
            }
            thread[i].insert(QStringLiteral("text"), sent.value(QStringLiteral("text")));
            thread[i].insert(QStringLiteral("version"), commentVersion + 1);
            // Later than the fixed creation date, so an edited comment can be told from an
            // untouched one.
            thread[i].insert(QStringLiteral("updatedDate"), qint64(1715300000000));
            return json(200, thread[i]);
        }
        return error(404, QStringLiteral("Comment %1 does not exist.").arg(resource[7]),
                     QStringLiteral("com.atlassian.bitbucket.comment.NoSuchCommentException"));
    }
    // The pull request exists but the action is none of the above; the caller decides on the
    // answer.
    return std::nullopt;
}
