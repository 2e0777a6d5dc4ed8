/*
 * Carries out the writes of the pull-request API: creating, editing, merging and declining
 * requests, and adding, editing and deleting comments. answer() offers each pull-request call to
 * answerPullRequestWrite first and goes on to its reading branches when that returns nothing.
 * Changes go straight into m_pullRequests and m_comments, so the next read sees them.
 * answerPullRequestWrite runs with m_mutex already held by answer() and must not lock it again, as
 * std::mutex isn't recursive; the accessors called by tests do lock it.
 */
#include "BitbucketDialect.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

LoopbackHTTPServer::Reply json(int status, const QJsonObject& value)
{
    LoopbackHTTPServer::Reply reply;
    reply.status = status;
    reply.body = QJsonDocument(value).toJson(QJsonDocument::Compact);
    return reply;
}

LoopbackHTTPServer::Reply failure(int status, const QString& message)
{
    return json(status,
                QJsonObject{{QStringLiteral("type"), QStringLiteral("error")},
                            {QStringLiteral("error"), QJsonObject{{QStringLiteral("message"), message}}}});
}

// A missing object on the way reads as empty, so a side without a branch gives an empty name.
QString branchOf(const QJsonObject& side)
{
    return side.value(QStringLiteral("branch")).toObject().value(QStringLiteral("name")).toString();
}

} // namespace

// Uses value() rather than operator[], because an entry created by a mere look would turn the
// list's "Repository not found" into an empty page.
QList<QJsonObject> BitbucketDialect::pullRequests(const QString& fullName)
{
    const std::lock_guard lock(m_mutex);
    return m_pullRequests.value(fullName);
}

// Comments are keyed by full name and pull request ID, for example "team/app#7"; every access has
// to build the key the same way.
QList<QJsonObject> BitbucketDialect::comments(const QString& fullName, qint64 id)
{
    const std::lock_guard lock(m_mutex);
    return m_comments.value(fullName + QLatin1Char('#') + QString::number(id));
}

// Replaces the whole thread instead of adding to it.
void BitbucketDialect::setComments(const QString& fullName, qint64 id, const QList<QJsonObject>& comments)
{
    const std::lock_guard lock(m_mutex);
    m_comments[fullName + QLatin1Char('#') + QString::number(id)] = comments;
}

// The author is a copy of the user as set now, so setUser comes first. The comment is only built
// here; setComments stores it.
QJsonObject BitbucketDialect::commentJSON(qint64 id, const QString& text, qint64 parentID) const
{
    QJsonObject comment{{QStringLiteral("id"), id},
                        {QStringLiteral("type"), QStringLiteral("pullrequest_comment")},
                        {QStringLiteral("content"), QJsonObject{{QStringLiteral("raw"), text}}},
                        {QStringLiteral("user"), m_user},
                        {QStringLiteral("deleted"), false},
                        {QStringLiteral("created_on"), QStringLiteral("2024-05-01T07:08:09.123456+00:00")},
                        {QStringLiteral("updated_on"), QStringLiteral("2024-05-01T07:08:09.123456+00:00")}};
    // 0 means a top-level comment, which has no "parent" key at all.
    if (parentID != 0)
        comment.insert(QStringLiteral("parent"), QJsonObject{{QStringLiteral("id"), parentID}});
    return comment;
}

// In the resource, index 4 is the pull request ID, 5 the action or "comments", and 6 the comment
// ID. An empty result means "not a write handled here", which differs from a failure reply.
std::optional<LoopbackHTTPServer::Reply>
BitbucketDialect::answerPullRequestWrite(const LoopbackHTTPServer::Request& request,
                                         const QStringList& resource, const QString& fullName)
{
    // repositories, owner, slug, "pullrequests", …
    if (request.method == "GET" || resource.size() < 4 || resource[0] != QLatin1String("repositories") ||
        resource[3] != QLatin1String("pullrequests"))
        return std::nullopt;
    const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
    // A reference, so the edits below change the stored list. For a name not seen before,
    // operator[] adds an empty list.
    QList<QJsonObject>& requests = m_pullRequests[fullName];
    if (resource.size() == 4 && request.method == "POST") {
        const QString title = sent.value(QStringLiteral("title")).toString();
        if (title.isEmpty())
            return failure(400, QStringLiteral("title: This field is required."));
        // One more than the highest known ID, whatever the order: 3 and 7 give 8, an empty list
        // gives 1.
        qint64 id = 1;
        for (const QJsonObject& known : std::as_const(requests))
            id = std::max(id, known.value(QStringLiteral("id")).toInteger() + 1);
        // Both sides lie in fullName; the sent source supplies only its branch name, and
        // pullRequestJSON sets the destination branch to "main".
        QJsonObject created =
            pullRequestJSON(fullName, id, title, QStringLiteral("OPEN"),
                            branchOf(sent.value(QStringLiteral("source")).toObject()), fullName);
        created.insert(QStringLiteral("description"), sent.value(QStringLiteral("description")));
        requests.append(created);
        return json(201, created);
    }
    qsizetype index = -1;
    for (qsizetype i = 0; i < requests.size(); ++i)
        if (QString::number(requests[i].value(QStringLiteral("id")).toInteger()) == resource[4])
            index = i;
    if (index < 0)
        return failure(404, QStringLiteral("Pull request not found"));
    // Refers to an element of the list and is valid only until the list changes.
    QJsonObject& pullRequest = requests[index];
    if (resource.size() == 5 && request.method == "PUT") {
        // Only fields that were sent are changed, so an edit of the title keeps the description.
        for (const char* field : {"title", "description"})
            if (sent.contains(QLatin1String(field)))
                pullRequest.insert(QLatin1String(field), sent.value(QLatin1String(field)));
        if (sent.contains(QStringLiteral("destination"))) {
            // toObject() gives a copy, which has to be put back after the change. Only the branch
            // is replaced; the commit and repository of the destination stay.
            QJsonObject destination = pullRequest.value(QStringLiteral("destination")).toObject();
            destination.insert(
                QStringLiteral("branch"),
                sent.value(QStringLiteral("destination")).toObject().value(QStringLiteral("branch")));
            pullRequest.insert(QStringLiteral("destination"), destination);
        }
        return json(200, pullRequest);
    }
    if (resource.size() == 6 && request.method == "POST" &&
        (resource[5] == QLatin1String("merge") || resource[5] == QLatin1String("decline"))) {
        // Copied before removeAt below, which ends the life of the element pullRequest refers to.
        QJsonObject answer = pullRequest;
        answer.insert(QStringLiteral("state"), resource[5] == QLatin1String("merge")
                                                   ? QStringLiteral("MERGED")
                                                   : QStringLiteral("DECLINED"));
        // A merged or declined request leaves the list, so its new state is seen only in this
        // reply and a later read of its ID is a 404.
        requests.removeAt(index);
        return json(200, answer);
    }
    // Reached only for a pull request that exists; the lookup above has already refused the
    // others.
    QList<QJsonObject>& thread = m_comments[fullName + QLatin1Char('#') + resource[4]];
    if (resource.size() == 6 && resource[5] == QLatin1String("comments") && request.method == "POST") {
        // Comes from a counter, not from the highest ID in the thread, so deleting the newest
        // comment doesn't hand its ID out again.
        const qint64 id = m_nextWriteID++;
        QJsonObject comment{
            {QStringLiteral("id"), id},
            {QStringLiteral("type"), QStringLiteral("pullrequest_comment")},
            {QStringLiteral("content"),
             QJsonObject{{QStringLiteral("raw"),
                          sent.value(QStringLiteral("content")).toObject().value(QStringLiteral("raw"))}}},
            {QStringLiteral("user"), m_user},
            {QStringLiteral("created_on"), QStringLiteral("2024-05-08T07:08:09.123456+00:00")},
            {QStringLiteral("updated_on"), QStringLiteral("2024-05-08T07:08:09.123456+00:00")},
            {QStringLiteral("links"),
             QJsonObject{
                 {QStringLiteral("html"),
                  QJsonObject{{QStringLiteral("href"),
                               QStringLiteral("https://bitbucket.example.test/%1/pull-requests/%2#comment-%3")
                                   .arg(fullName, resource[4])
                                   .arg(id)}}}}}};
        // The parent is stored as sent, without a check that the thread holds it.
        if (sent.contains(QStringLiteral("parent")))
            comment.insert(QStringLiteral("parent"), sent.value(QStringLiteral("parent")));
        thread.append(comment);
        return json(201, comment);
    }
    if (resource.size() == 7 && resource[5] == QLatin1String("comments")) {
        for (qsizetype i = 0; i < thread.size(); ++i) {
            if (QString::number(thread[i].value(QStringLiteral("id")).toInteger()) != resource[6])
                continue;
            if (request.method == "DELETE") {
                thread.removeAt(i);
                LoopbackHTTPServer::Reply deleted;
                deleted.status = 204;
                return deleted;
            }
            // Any method other than DELETE ends up here as an edit. The content is replaced as a
            // whole, and "updated_on" becomes a day later than the creation date given above, so
            // an edited comment can be told apart.
            thread[i].insert(QStringLiteral("content"), sent.value(QStringLiteral("content")));
            thread[i].insert(QStringLiteral("updated_on"),
                             QStringLiteral("2024-05-09T07:08:09.123456+00:00"));
            return json(200, thread[i]);
        }
        return failure(404, QStringLiteral("Comment not found"));
    }
    return std::nullopt;
}
