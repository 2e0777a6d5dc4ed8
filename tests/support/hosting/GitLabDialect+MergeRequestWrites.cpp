/*
 * Applies writes to the merge requests and notes held in memory, so that later reads show them.
 * answerMergeRequestWrite() recognizes the path, changes the stored lists and builds the reply; an
 * empty result tells its caller that the request was not handled here. Tests steer it beforehand
 * through one-time switches, which refuse a write or lose its answer, and a lasting one that holds
 * answers back. The public methods lock m_mutex, but answerMergeRequestWrite() does not, so its
 * caller must already hold it.
 */
#include "GitLabDialect.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <utility>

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
    return json(status, QJsonObject{{QStringLiteral("message"), message}});
}

} // namespace

QList<QJsonObject> GitLabDialect::mergeRequests(const QString& projectPath)
{
    const std::lock_guard lock(m_mutex);
    return m_mergeRequests.value(projectPath);
}

// Notes are keyed by path, "!" and number, as in "group/app!7"; the write code builds the same
// key. An unknown key gives an empty list and creates nothing.
QList<QJsonObject> GitLabDialect::notes(const QString& projectPath, qint64 iid)
{
    const std::lock_guard lock(m_mutex);
    return m_notes.value(projectPath + QLatin1Char('!') + QString::number(iid));
}

// Kept until a merge request write arrives and then used up. A second call before that replaces
// the first.
void GitLabDialect::refuseNextWrite(int status, const QJsonObject& body)
{
    const std::lock_guard lock(m_mutex);
    m_refusedWrite = std::pair{status, body};
}

// Unlike a refusal, the change is made and only its answer is swapped for this status with an
// empty object, so a client cannot tell from the reply that the write took effect.
void GitLabDialect::loseNextWriteAnswer(int status)
{
    const std::lock_guard lock(m_mutex);
    m_lostAnswerStatus = status;
}

// Lasts until switched off. Changes still happen, but refusals and validation errors are answered
// as usual.
void GitLabDialect::holdWrites(bool held)
{
    const std::lock_guard lock(m_mutex);
    m_holdsWrites = held;
}

std::optional<LoopbackHTTPServer::Reply>
GitLabDialect::answerMergeRequestWrite(const LoopbackHTTPServer::Request& request,
                                       const QList<QByteArray>& resource)
{
    // projects, path, "merge_requests", …
    if (request.method == "GET" || resource.size() < 3 || resource[0] != "projects" ||
        resource[2] != "merge_requests")
        return std::nullopt;
    // Tested before the body is read or the merge request looked up, so nothing changes, and the
    // refusal is spent even on a number that does not exist.
    if (m_refusedWrite) {
        const auto [status, body] = *m_refusedWrite;
        m_refusedWrite.reset();
        return json(status, body);
    }
    LoopbackHTTPServer::Reply held;
    held.silent = true;
    // Successful writes with a body end here, after their change is made. A lost answer takes
    // precedence over holding, and the exchange clears it so that it strikes once; failed writes
    // do not pass through and leave it pending.
    const auto answered = [&](int status, const QJsonObject& body) {
        if (const std::optional<int> lost = std::exchange(m_lostAnswerStatus, std::nullopt))
            return json(*lost, {});
        return m_holdsWrites ? held : json(status, body);
    };
    const QString projectPath = QUrl::fromPercentEncoding(resource[1]);
    const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
    QList<QJsonObject>& requests = m_mergeRequests[projectPath];
    // Returns a pointer into the stored list, so edits through it are lasting, but appending to or
    // removing from that list makes it invalid.
    const auto requestOfNumber = [&](const QByteArray& iid) -> QJsonObject* {
        for (QJsonObject& mergeRequest : requests)
            if (QByteArray::number(mergeRequest.value(QStringLiteral("iid")).toInteger()) == iid)
                return &mergeRequest;
        return nullptr;
    };
    if (resource.size() == 3 && request.method == "POST") {
        if (sent.value(QStringLiteral("title")).toString().isEmpty())
            return json(422, QJsonObject{{QStringLiteral("message"),
                                          QJsonObject{{QStringLiteral("title"),
                                                       QJsonArray{QStringLiteral("can't be blank")}}}}});
        // One above the highest number present: 3 and 7 give 8, and an empty list gives 1.
        qint64 iid = 1;
        for (const QJsonObject& known : std::as_const(requests))
            iid = std::max(iid, known.value(QStringLiteral("iid")).toInteger() + 1);
        QJsonObject created = mergeRequestJSON(
            m_nextWriteID++, iid, sent.value(QStringLiteral("title")).toString(), m_user,
            sent.value(QStringLiteral("source_branch")).toString(),
            sent.value(QStringLiteral("target_branch")).toString(), QStringLiteral("c").repeated(40));
        // A description that was not sent is undefined, and inserting an undefined value removes
        // the key instead of storing null.
        created.insert(QStringLiteral("description"), sent.value(QStringLiteral("description")));
        // Newer than every merge request added beforehand.
        created.insert(QStringLiteral("created_at"), QStringLiteral("2024-05-08T07:08:09.000Z"));
        if (sent.contains(QStringLiteral("target_project_id")))
            created.insert(QStringLiteral("target_project_id"),
                           sent.value(QStringLiteral("target_project_id")));
        requests.append(created);
        return answered(201, created);
    }
    QJsonObject* mergeRequest = resource.size() >= 4 ? requestOfNumber(resource[3]) : nullptr;
    if (!mergeRequest)
        return failure(404, QStringLiteral("404 Not found"));
    // Pass a copy, not the stored element: the removal moves elements while the comparison still
    // reads the argument.
    const auto leave = [&](const QJsonObject& left) {
        requests.removeIf([&](const QJsonObject& known) {
            return known.value(QStringLiteral("iid")) == left.value(QStringLiteral("iid"));
        });
    };
    if (resource.size() == 4 && request.method == "PUT") {
        // Only fields present in the body are touched, so a partial update keeps the rest.
        for (const char* field : {"title", "description", "target_branch"})
            if (sent.contains(QLatin1String(field)))
                mergeRequest->insert(QLatin1String(field), sent.value(QLatin1String(field)));
        if (sent.value(QStringLiteral("state_event")).toString() == QLatin1String("close"))
            mergeRequest->insert(QStringLiteral("state"), QStringLiteral("closed"));
        // Copied before leave() removes the element and invalidates the pointer. A closed merge
        // request is gone from the list, so a later write to its number gets 404.
        const QJsonObject answer = *mergeRequest;
        if (answer.value(QStringLiteral("state")).toString() == QLatin1String("closed"))
            leave(answer);
        return answered(200, answer);
    }
    if (resource.size() == 5 && resource[4] == "merge" && request.method == "PUT") {
        // The hash guards against merging a head the client has not seen. Without one in the body
        // the merge goes ahead.
        if (sent.contains(QStringLiteral("sha")) &&
            sent.value(QStringLiteral("sha")) != mergeRequest->value(QStringLiteral("sha")))
            return json(409, QJsonObject{{QStringLiteral("message"),
                                          QStringLiteral("SHA does not match HEAD of source branch: %1")
                                              .arg(mergeRequest->value(QStringLiteral("sha")).toString())}});
        QJsonObject answer = *mergeRequest;
        answer.insert(QStringLiteral("state"), QStringLiteral("merged"));
        leave(answer);
        return answered(200, answer);
    }
    QList<QJsonObject>& notes = m_notes[projectPath + QLatin1Char('!') + QString::fromLatin1(resource[3])];
    if (resource.size() == 5 && resource[4] == "notes" && request.method == "POST") {
        const QJsonObject note =
            noteJSON(m_nextWriteID++, sent.value(QStringLiteral("body")).toString(), m_user);
        notes.append(note);
        return answered(201, note);
    }
    if (resource.size() == 6 && resource[4] == "notes") {
        for (qsizetype i = 0; i < notes.size(); ++i) {
            if (QByteArray::number(notes[i].value(QStringLiteral("id")).toInteger()) != resource[5])
                continue;
            // A deletion has no body to pass to answered(), so the same order is repeated here:
            // lost answer, held, then plain 204.
            if (request.method == "DELETE") {
                notes.removeAt(i);
                LoopbackHTTPServer::Reply deleted;
                deleted.status = 204;
                if (const std::optional<int> lost = std::exchange(m_lostAnswerStatus, std::nullopt))
                    return json(*lost, {});
                return m_holdsWrites ? held : deleted;
            }
            // Whatever method is not DELETE edits the note. The ID and author stay as they were.
            notes[i].insert(QStringLiteral("body"), sent.value(QStringLiteral("body")));
            notes[i].insert(QStringLiteral("updated_at"), QStringLiteral("2024-05-07T09:00:00.000Z"));
            return answered(200, notes[i]);
        }
        return failure(404, QStringLiteral("404 Note Not Found"));
    }
    return std::nullopt;
}
