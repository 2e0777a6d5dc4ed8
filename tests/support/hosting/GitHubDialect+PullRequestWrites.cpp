/*
 * Applies pull-request and issue-comment writes to the lists the dialect serves, so a later read
 * shows their effect. Pull requests are kept by "owner/name", comments by "owner/name#number", and
 * new ones of both kinds draw their IDs from m_nextWriteID. A write first meets a refusal set by
 * refuseNextWrite, then the branch for its path and method; holdWrites keeps back the success
 * reply but not the change. The accessors lock m_mutex, while answerPullRequestWrite does not lock
 * it itself.
 */
#include "GitHubDialect.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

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
    return json(status, QJsonObject{{QStringLiteral("message"), message},
                                    {QStringLiteral("documentation_url"),
                                     QStringLiteral("https://docs.github.com/rest")}});
}

// The 422 of a create without one of its required fields.
LoopbackHTTPServer::Reply missingField(const QString& field)
{
    return json(
        422,
        QJsonObject{{QStringLiteral("message"), QStringLiteral("Validation Failed")},
                    {QStringLiteral("errors"),
                     QJsonArray{QJsonObject{{QStringLiteral("resource"), QStringLiteral("PullRequest")},
                                            {QStringLiteral("field"), field},
                                            {QStringLiteral("code"), QStringLiteral("missing")}}}},
                    {QStringLiteral("documentation_url"), QStringLiteral("https://docs.github.com/rest")}});
}

} // namespace

// Both times are the same fixed moment, so a new comment counts as unedited; the PATCH branch
// below moves "updated_at" to a later one.
QJsonObject GitHubDialect::commentJSON(qint64 id, const QString& body, const QJsonObject& user)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("body"), body},
            {QStringLiteral("user"), user},
            {QStringLiteral("html_url"), QStringLiteral("https://github.example.test/comments/%1").arg(id)},
            {QStringLiteral("created_at"), QStringLiteral("2024-05-06T08:00:00Z")},
            {QStringLiteral("updated_at"), QStringLiteral("2024-05-06T08:00:00Z")}};
}

// Returns a copy; an unknown repository gives an empty list and is not added.
QList<QJsonObject> GitHubDialect::pullRequests(const QString& fullName)
{
    const std::lock_guard lock(m_mutex);
    return m_pullRequests.value(fullName);
}

QList<QJsonObject> GitHubDialect::comments(const QString& fullName, qint64 number)
{
    const std::lock_guard lock(m_mutex);
    return m_comments.value(fullName + QLatin1Char('#') + QString::number(number));
}

// Replaces the whole thread of that number instead of adding to it.
void GitHubDialect::setComments(const QString& fullName, qint64 number, const QList<QJsonObject>& comments)
{
    const std::lock_guard lock(m_mutex);
    m_comments.insert(fullName + QLatin1Char('#') + QString::number(number), comments);
}

// Holds a single refusal: the next write uses it up, and a second call before then replaces the
// first.
void GitHubDialect::refuseNextWrite(int status, const QJsonObject& body)
{
    const std::lock_guard lock(m_mutex);
    m_refusedWrite = std::pair{status, body};
}

// Stays in force until called with false. Refusals, missing fields and 404 or 409 failures are
// still answered while it is on.
void GitHubDialect::holdWrites(bool held)
{
    const std::lock_guard lock(m_mutex);
    m_holdsWrites = held;
}

// Gives nullopt for whatever it does not handle, leaving the request to the caller. The order
// matters: reads leave before the refusal is looked at, so a GET can't use it up.
std::optional<LoopbackHTTPServer::Reply>
GitHubDialect::answerPullRequestWrite(const LoopbackHTTPServer::Request& request,
                                      const QList<QByteArray>& segments, const QHash<QString, QString>& query)
{
    // "", "repos", owner, name, "pulls" | "issues", …
    if (segments.size() < 5 || segments[1] != "repos" || (segments[4] != "pulls" && segments[4] != "issues"))
        return std::nullopt;
    // The segments arrive percent-encoded while the maps are keyed by plain names, so "my%20repo"
    // has to become "my repo" before the lookup.
    const QString fullName =
        QUrl::fromPercentEncoding(segments[2]) + QLatin1Char('/') + QUrl::fromPercentEncoding(segments[3]);
    const bool isPulls = segments[4] == "pulls";
    // GET /repos/{owner}/{repo}/issues/{number}/comments
    if (request.method == "GET") {
        // "/repos/o/r/issues/5/comments" splits into seven segments with the number at index 5.
        // The path for the page links is joined again without the empty first segment.
        if (!isPulls && segments.size() == 7 && segments[6] == "comments")
            return page(m_comments.value(fullName + QLatin1Char('#') + QString::fromLatin1(segments[5])),
                        m_pathPrefix + '/' + segments.mid(1).join('/'), query);
        return std::nullopt;
    }
    // On the issues side only comment paths pass: "comments" at index 6 is a thread to add to, at
    // index 5 a single comment to change. The size test comes first and guards both index reads.
    if (!isPulls && !(segments.size() == 7 && (segments[5] == "comments" || segments[6] == "comments")))
        return std::nullopt;
    // Comes before the body is read or a list is touched, so a refused write changes nothing. The
    // values are copied out before the reset that destroys them.
    if (m_refusedWrite) {
        const auto [status, body] = *m_refusedWrite;
        m_refusedWrite.reset();
        return json(status, body);
    }
    LoopbackHTTPServer::Reply held;
    held.silent = true;
    const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
    // Creates an empty list for a repository not seen before. The reference stays valid because
    // nothing below inserts into m_pullRequests again.
    QList<QJsonObject>& pulls = m_pullRequests[fullName];
    // The pointer leads into the list itself, so edits through it are stored; it must not be used
    // after the list grows or shrinks.
    const auto pullOfNumber = [&](const QByteArray& number) -> QJsonObject* {
        for (QJsonObject& pull : pulls)
            if (QByteArray::number(pull.value(QStringLiteral("number")).toInteger()) == number)
                return &pull;
        return nullptr;
    };
    // POST /repos/{owner}/{repo}/pulls
    if (isPulls && segments.size() == 5 && request.method == "POST") {
        // The first missing field in this order is the one reported. An empty string or a value
        // that is no string counts as missing too.
        for (const char* field : {"title", "head", "base"})
            if (sent.value(QLatin1String(field)).toString().isEmpty())
                return missingField(QLatin1String(field));
        QString head = sent.value(QStringLiteral("head")).toString();
        QJsonObject headUser = m_user;
        // A head of "fork:topic" gives the user "fork" and the branch "topic". Without a colon, or
        // with nothing before it, the text stays whole and the head belongs to m_user.
        if (const qsizetype colon = head.indexOf(QLatin1Char(':')); colon > 0) {
            headUser = QJsonObject{{QStringLiteral("login"), head.left(colon)}, {QStringLiteral("id"), 4242}};
            head = head.mid(colon + 1);
        }
        // One above the highest number listed: 3 and 7 give 8, an empty list gives 1.
        qint64 number = 1;
        for (const QJsonObject& pull : std::as_const(pulls))
            number = std::max(number, pull.value(QStringLiteral("number")).toInteger() + 1);
        const QStringList owner = fullName.split(QLatin1Char('/'));
        QJsonObject pull = pullRequestJSON(
            m_nextWriteID++, number, sent.value(QStringLiteral("title")).toString(), m_user, head,
            QStringLiteral("c").repeated(40), repositoryJSON(100, owner.value(0), 7, owner.value(1), false));
        pull.insert(QStringLiteral("body"), sent.value(QStringLiteral("body")));
        // value() hands out a copy of the nested object, so the changed "base", and "head" below,
        // must be inserted back.
        QJsonObject base = pull.value(QStringLiteral("base")).toObject();
        base.insert(QStringLiteral("ref"), sent.value(QStringLiteral("base")));
        pull.insert(QStringLiteral("base"), base);
        QJsonObject headObject = pull.value(QStringLiteral("head")).toObject();
        headObject.insert(QStringLiteral("user"), headUser);
        pull.insert(QStringLiteral("head"), headObject);
        pulls.append(pull);
        return m_holdsWrites ? held : json(201, pull);
    }
    // PATCH /repos/{owner}/{repo}/pulls/{number}
    if (isPulls && segments.size() == 6 && request.method == "PATCH") {
        QJsonObject* pull = pullOfNumber(segments[5]);
        if (!pull)
            return failure(404, QStringLiteral("Not Found"));
        // Fields left out of the body keep their value; one sent as null is stored as null.
        for (const char* field : {"title", "body", "state"})
            if (sent.contains(QLatin1String(field)))
                pull->insert(QLatin1String(field), sent.value(QLatin1String(field)));
        if (sent.contains(QStringLiteral("base"))) {
            QJsonObject base = pull->value(QStringLiteral("base")).toObject();
            base.insert(QStringLiteral("ref"), sent.value(QStringLiteral("base")));
            pull->insert(QStringLiteral("base"), base);
        }
        // Copied before the removal, which would leave the pointer dangling; the reply still has
        // to show the closed pull request.
        const QJsonObject answer = *pull;
        if (answer.value(QStringLiteral("state")).toString() == QLatin1String("closed"))
            pulls.removeIf([&](const QJsonObject& known) {
                return known.value(QStringLiteral("number")) == answer.value(QStringLiteral("number"));
            });
        return m_holdsWrites ? held : json(200, answer);
    }
    // PUT /repos/{owner}/{repo}/pulls/{number}/merge
    if (isPulls && segments.size() == 7 && segments[6] == "merge" && request.method == "PUT") {
        const QJsonObject* pull = pullOfNumber(segments[5]);
        if (!pull)
            return failure(404, QStringLiteral("Not Found"));
        // The "sha" is optional. If sent, it must equal the stored head, otherwise the merge stops
        // with 409 and the pull request stays listed.
        if (sent.contains(QStringLiteral("sha")) &&
            sent.value(QStringLiteral("sha")) !=
                pull->value(QStringLiteral("head")).toObject().value(QStringLiteral("sha")))
            return failure(409, QStringLiteral("Head branch was modified. Review and try the merge again."));
        pulls.removeIf([&](const QJsonObject& known) {
            return QByteArray::number(known.value(QStringLiteral("number")).toInteger()) == segments[5];
        });
        return m_holdsWrites
                   ? held
                   : json(200, QJsonObject{{QStringLiteral("sha"), QStringLiteral("d").repeated(40)},
                                           {QStringLiteral("merged"), true},
                                           {QStringLiteral("message"),
                                            QStringLiteral("Pull Request successfully merged")}});
    }
    // POST /repos/{owner}/{repo}/issues/{number}/comments
    if (!isPulls && segments.size() == 7 && segments[6] == "comments" && request.method == "POST") {
        // The thread is created on its first comment; the number is not looked up among the pull
        // requests.
        const QJsonObject comment =
            commentJSON(m_nextWriteID++, sent.value(QStringLiteral("body")).toString(), m_user);
        m_comments[fullName + QLatin1Char('#') + QString::fromLatin1(segments[5])].append(comment);
        return m_holdsWrites ? held : json(201, comment);
    }
    // PATCH and DELETE /repos/{owner}/{repo}/issues/comments/{id}
    if (!isPulls && segments.size() == 7 && segments[5] == "comments") {
        // The path names the comment by ID alone, without its pull request, so the threads are
        // searched until the ID turns up.
        for (auto& thread : m_comments)
            for (qsizetype i = 0; i < thread.size(); ++i) {
                if (QByteArray::number(thread[i].value(QStringLiteral("id")).toInteger()) != segments[6])
                    continue;
                if (request.method == "DELETE") {
                    // The return below ends both loops, so the index is not used after the
                    // removal.
                    thread.removeAt(i);
                    LoopbackHTTPServer::Reply deleted;
                    deleted.status = 204;
                    return m_holdsWrites ? held : deleted;
                }
                thread[i].insert(QStringLiteral("body"), sent.value(QStringLiteral("body")));
                thread[i].insert(QStringLiteral("updated_at"), QStringLiteral("2024-05-07T09:00:00Z"));
                return m_holdsWrites ? held : json(200, thread[i]);
            }
        return failure(404, QStringLiteral("Not Found"));
    }
    return std::nullopt;
}
