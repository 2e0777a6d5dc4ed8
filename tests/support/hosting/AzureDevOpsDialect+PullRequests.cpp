/*
 * Plays the pull request part of an Azure DevOps server from JSON objects kept in memory. Tests
 * fill the lists through the setters, and answerPullRequests reads and changes them as requests
 * arrive, so a later GET, or a call to pullRequests or threads, shows what earlier writes did. The
 * setters and getters lock the mutex; answerPullRequests and storedRepositoryJSON do not, and run
 * with it already held by their caller. Pull requests are kept by repository name, threads by name
 * and number together, as in "app#7".
 */
#include "AzureDevOpsDialect.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace {

const QString Host = QStringLiteral("https://dev.example.test/");
// The place takes the last digit of the day, so arg(3) gives 2024-05-03 and only 1 to 9 make a
// valid date. Steps use different days, which lets a test tell a seeded pull request (1) from one
// created by request (4).
const QString Dates = QStringLiteral("2024-05-0%1T10:00:00.000Z");

LoopbackHTTPServer::Reply json(int status, const QJsonObject& object)
{
    LoopbackHTTPServer::Reply reply;
    reply.status = status;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

LoopbackHTTPServer::Reply failure(int status, const QString& message)
{
    return json(status, {{QStringLiteral("$id"), QStringLiteral("1")},
                         {QStringLiteral("innerException"), QJsonValue()},
                         {QStringLiteral("message"), message},
                         {QStringLiteral("typeKey"), QStringLiteral("GitPullRequestException")},
                         {QStringLiteral("errorCode"), 0}});
}

LoopbackHTTPServer::Reply notFound()
{
    return failure(404, QStringLiteral("TF401180: The requested pull request was not found."));
}

// Pages count from 1. With 5 items and a page size of 2, page 2 holds the items at index 2 and 3,
// and page 3 the one at index 4. A page past the end is an empty list with status 200, not an
// error.
LoopbackHTTPServer::Reply paged(const QList<QJsonObject>& items, int page, int pageSize)
{
    QJsonArray values;
    for (qsizetype i = qsizetype(page - 1) * pageSize; i < std::min<qsizetype>(items.size(), qsizetype(page) * pageSize);
         ++i)
        values.append(items.at(i));
    LoopbackHTTPServer::Reply reply =
        json(200, {{QStringLiteral("count"), values.size()}, {QStringLiteral("value"), values}});
    // The token is the number of the next page and is sent only while items remain: for 5 items in
    // pages of 2, page 2 has one because 4 < 5, and page 3 has none because 6 is not.
    if (qsizetype(page) * pageSize < items.size())
        reply.headers.append({"x-ms-continuationtoken", QByteArray::number(page + 1)});
    return reply;
}

QJsonObject commit(const QString& hash)
{
    return {{QStringLiteral("commitId"), hash}};
}

} // namespace

QJsonObject AzureDevOpsDialect::identityJSON(const QString& id, const QString& uniqueName,
                                             const QString& displayName)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("displayName"), displayName},
            {QStringLiteral("uniqueName"), uniqueName},
            {QStringLiteral("url"), Host + QStringLiteral("_apis/Identities/") + id},
            {QStringLiteral("imageUrl"), Host + QStringLiteral("_api/_common/identityImage?id=") + id}};
}

// The comments live inside the thread object, so whoever changes one later has to write the whole
// array back into the thread.
QJsonObject AzureDevOpsDialect::threadJSON(qint64 id, const QList<QJsonObject>& comments)
{
    QJsonArray array;
    for (const QJsonObject& comment : comments)
        array.append(comment);
    return {{QStringLiteral("id"), id},
            {QStringLiteral("publishedDate"), Dates.arg(1)},
            {QStringLiteral("lastUpdatedDate"), Dates.arg(1)},
            {QStringLiteral("comments"), array},
            {QStringLiteral("status"), QStringLiteral("active")},
            {QStringLiteral("isDeleted"), false}};
}

// A parent of 0 is what the comments of a newly posted thread get; a reply carries the parent its
// sender named.
QJsonObject AzureDevOpsDialect::commentJSON(qint64 id, qint64 parentCommentID, const QString& content,
                                            const QJsonObject& author, const QString& commentType)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("parentCommentId"), parentCommentID},
            {QStringLiteral("author"), author},
            {QStringLiteral("content"), content},
            {QStringLiteral("publishedDate"), Dates.arg(2)},
            {QStringLiteral("lastUpdatedDate"), Dates.arg(2)},
            {QStringLiteral("lastContentUpdatedDate"), Dates.arg(2)},
            {QStringLiteral("commentType"), commentType}};
}

// The project may be given by name or by ID, and an empty one matches any project, in which case
// the first repository of that name wins. Names are compared with regard to case. An empty object
// means that nothing was found.
QJsonObject AzureDevOpsDialect::storedRepositoryJSON(const QString& project, const QString& name) const
{
    for (const QJsonObject& repository : m_repositories) {
        const QJsonObject owner = repository.value(QStringLiteral("project")).toObject();
        if (repository.value(QStringLiteral("name")).toString() == name &&
            (project.isEmpty() || owner.value(QStringLiteral("name")).toString() == project ||
             owner.value(QStringLiteral("id")).toString() == project))
            return repository;
    }
    return {};
}

// The repository is found by name alone and copied into the pull request, so it has to be added
// first; otherwise the copy and the URL built from it lack the repository's data.
void AzureDevOpsDialect::addPullRequest(const QString& repositoryName, qint64 id, const QString& title,
                                        const QString& status, const QString& sourceBranch,
                                        const QString& targetBranch, const QJsonObject& createdBy)
{
    const std::lock_guard lock(m_mutex);
    QJsonObject repository = storedRepositoryJSON({}, repositoryName);
    // The source commit is made of the number's digits, repeated and cut to 40 characters: pull
    // request 12 gets "1212…". A test can thus work out the hash that completing the pull request
    // calls for.
    QJsonObject pullRequest{
        {QStringLiteral("repository"), repository},
        {QStringLiteral("pullRequestId"), id},
        {QStringLiteral("codeReviewId"), id},
        {QStringLiteral("status"), status},
        {QStringLiteral("createdBy"), createdBy},
        {QStringLiteral("creationDate"), Dates.arg(1)},
        {QStringLiteral("title"), title},
        {QStringLiteral("description"), QStringLiteral("About %1").arg(title)},
        {QStringLiteral("sourceRefName"), QStringLiteral("refs/heads/") + sourceBranch},
        {QStringLiteral("targetRefName"), QStringLiteral("refs/heads/") + targetBranch},
        {QStringLiteral("mergeStatus"), QStringLiteral("succeeded")},
        {QStringLiteral("isDraft"), false},
        {QStringLiteral("lastMergeSourceCommit"), commit(QString::number(id).repeated(40).left(40))},
        {QStringLiteral("lastMergeTargetCommit"), commit(QStringLiteral("b").repeated(40))},
        {QStringLiteral("url"), repository.value(QStringLiteral("url")).toString() +
                                    QStringLiteral("/pullRequests/") + QString::number(id)},
        {QStringLiteral("supportsIterations"), true}};
    if (status != QLatin1String("active"))
        pullRequest.insert(QStringLiteral("closedDate"), Dates.arg(3));
    m_pullRequests[repositoryName].append(pullRequest);
}

void AzureDevOpsDialect::setPullRequestPageSize(int size)
{
    const std::lock_guard lock(m_mutex);
    m_pullRequestPageSize = size;
}

// Replaces the whole list, including threads that requests have added since. The page size holds
// for this pull request alone; one that was never set up here uses 100.
void AzureDevOpsDialect::setThreads(const QString& repositoryName, qint64 id, const QList<QJsonObject>& threads,
                                    int pageSize)
{
    const std::lock_guard lock(m_mutex);
    const QString key = repositoryName + QLatin1Char('#') + QString::number(id);
    m_threads[key] = threads;
    m_threadPageSizes[key] = pageSize;
}

// Hands out a copy made under the lock, so a test can look through it while further requests are
// answered.
QList<QJsonObject> AzureDevOpsDialect::pullRequests(const QString& repositoryName)
{
    const std::lock_guard lock(m_mutex);
    return m_pullRequests.value(repositoryName);
}

QList<QJsonObject> AzureDevOpsDialect::threads(const QString& repositoryName, qint64 id)
{
    const std::lock_guard lock(m_mutex);
    return m_threads.value(repositoryName + QLatin1Char('#') + QString::number(id));
}

// Applies to a single write: the next pull request call other than GET that names a known
// repository uses it up. Calling this again before then replaces the earlier refusal.
void AzureDevOpsDialect::refuseNextWrite(int status, const QString& message)
{
    const std::lock_guard lock(m_mutex);
    m_refusedWrite = {status, message};
}

// A held write still changes the stored lists; just its successful answer is replaced by a silent
// one. A test can therefore see that the write arrived while the client is still waiting. Refusals
// and GET answers are not held.
void AzureDevOpsDialect::holdWrites(bool held)
{
    const std::lock_guard lock(m_mutex);
    m_holdsWrites = held;
}

// No value means that the path or the method is not handled here, which the caller turns into its
// general 404. A path of the right form that names something not stored gets a more exact 404 from
// here instead. The page matters only to the two lists, pull requests and threads.
std::optional<LoopbackHTTPServer::Reply>
AzureDevOpsDialect::answerPullRequests(const LoopbackHTTPServer::Request& request, const QStringList& resource,
                                       int page)
{
    // project, _apis, git, repositories, name, pullrequests, [id, [threads, [tid, comments, [cid]]]]
    if (resource.size() < 6 || resource[1] != QLatin1String("_apis") || resource[2] != QLatin1String("git") ||
        resource[3] != QLatin1String("repositories") ||
        resource[5].compare(QLatin1String("pullrequests"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString repositoryName = resource[4];
    const QJsonObject repository = storedRepositoryJSON(resource[0], repositoryName);
    if (repository.isEmpty())
        return failure(404, QStringLiteral("TF401019: The Git repository with name or identifier %1 does not "
                                           "exist or you do not have permissions for the operation you are "
                                           "attempting.")
                                .arg(repositoryName));
    // A reference, so that the changes below reach the stored list. Looking up a repository
    // without pull requests creates an empty list for it.
    QList<QJsonObject>& pullRequests = m_pullRequests[repositoryName];
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const bool isWrite = request.method != "GET";
    // This comes before any change, so a refused write leaves no trace in the lists.
    if (isWrite && m_refusedWrite) {
        // Status and message are copied out first, because the reset destroys the stored pair.
        // After it the client's next attempt goes through.
        const auto [status, message] = *m_refusedWrite;
        m_refusedWrite.reset();
        return failure(status, message);
    }
    LoopbackHTTPServer::Reply held;
    held.silent = true;
    // Called after the change has been stored, so that holding affects the answer and not the
    // write itself.
    const auto answered = [&](int status, const QJsonObject& object) {
        return m_holdsWrites && isWrite ? held : json(status, object);
    };
    if (resource.size() == 6) {
        if (request.method == "GET") {
            // Only active pull requests are listed; a closed one can still be fetched by its
            // number. The filter runs before the paging, so closed ones leave no gaps in a page.
            QList<QJsonObject> active;
            for (const QJsonObject& pullRequest : std::as_const(pullRequests))
                if (pullRequest.value(QStringLiteral("status")).toString() == QLatin1String("active"))
                    active.append(pullRequest);
            return paged(active, page, m_pullRequestPageSize);
        }
        if (request.method != "POST")
            return std::nullopt;
        // Pull requests and threads created by request draw on the same counter, so no two of them
        // get the same ID.
        const qint64 id = ++m_nextWriteID;
        // The title, description and branches are taken from the body as sent. A field the body
        // lacks is undefined, and QJsonObject leaves such a key out rather than storing it as
        // null.
        QJsonObject created{{QStringLiteral("repository"), repository},
                            {QStringLiteral("pullRequestId"), id},
                            {QStringLiteral("status"), QStringLiteral("active")},
                            {QStringLiteral("createdBy"), identityJSON(m_user.value(QStringLiteral("id")).toString(),
                                                                       QStringLiteral("ada@example.test"),
                                                                       QStringLiteral("Ada"))},
                            {QStringLiteral("creationDate"), Dates.arg(4)},
                            {QStringLiteral("title"), body.value(QStringLiteral("title"))},
                            {QStringLiteral("description"), body.value(QStringLiteral("description"))},
                            {QStringLiteral("sourceRefName"), body.value(QStringLiteral("sourceRefName"))},
                            {QStringLiteral("targetRefName"), body.value(QStringLiteral("targetRefName"))},
                            {QStringLiteral("lastMergeSourceCommit"), commit(QStringLiteral("c").repeated(40))}};
        // A fork's head is named by the fork's ID; the answer carries the whole fork.
        if (const QJsonValue fork = body.value(QStringLiteral("forkSource")); !fork.isUndefined()) {
            // If the repository or its ID is missing, the chain ends in an empty string. The
            // search below never accepts that, so such a request is refused with 400 before
            // anything is stored.
            const QString forkID = fork.toObject().value(QStringLiteral("repository")).toObject().value(
                QStringLiteral("id")).toString();
            const auto stored = std::find_if(m_repositories.cbegin(), m_repositories.cend(), [&](const QJsonObject& r) {
                return !forkID.isEmpty() && r.value(QStringLiteral("id")).toString() == forkID;
            });
            if (stored == m_repositories.cend())
                return failure(400, QStringLiteral("TF401398: The pull request cannot be created: the fork "
                                                   "repository %1 was not found.")
                                        .arg(forkID));
            created.insert(QStringLiteral("forkSource"), QJsonObject{{QStringLiteral("repository"), *stored}});
        }
        pullRequests.append(created);
        return answered(201, created);
    }
    // Text that is not a number becomes 0, which ends in the 404 below unless a pull request has
    // that number.
    const qint64 id = resource[6].toLongLong();
    qsizetype index = -1;
    // The loop runs on after a hit, so of several pull requests with the same number the one added
    // last is used.
    for (qsizetype i = 0; i < pullRequests.size(); ++i)
        if (pullRequests[i].value(QStringLiteral("pullRequestId")).toInteger() == id)
            index = i;
    if (index < 0)
        return notFound();
    QJsonObject& pullRequest = pullRequests[index];
    if (resource.size() == 7) {
        if (request.method == "GET")
            return json(200, pullRequest);
        if (request.method != "PATCH")
            return std::nullopt;
        const QString status = body.value(QStringLiteral("status")).toString();
        // Completing needs the source commit as the client last saw it. If pull request 7 holds
        // "777…" and the body names another hash, or none, the answer is 409. The check precedes
        // the changes below, so the pull request stays as it was.
        if (status == QLatin1String("completed") &&
            body.value(QStringLiteral("lastMergeSourceCommit")).toObject().value(QStringLiteral("commitId")) !=
                pullRequest.value(QStringLiteral("lastMergeSourceCommit")).toObject().value(QStringLiteral("commitId")))
            return failure(409, QStringLiteral("TF401181: The pull request cannot be completed: its source "
                                               "branch was updated."));
        // Other fields in the body are ignored, and fields the body leaves out keep their stored
        // value.
        for (const QString& field : {QStringLiteral("title"), QStringLiteral("description"),
                                     QStringLiteral("targetRefName"), QStringLiteral("status")})
            if (body.contains(field))
                pullRequest.insert(field, body.value(field));
        if (!status.isEmpty())
            pullRequest.insert(QStringLiteral("closedDate"), Dates.arg(5));
        return answered(200, pullRequest);
    }
    if (resource[7].compare(QLatin1String("threads"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString key = repositoryName + QLatin1Char('#') + QString::number(id);
    // A reference into the stored threads, like the one for pull requests; the first access
    // creates an empty list.
    QList<QJsonObject>& threads = m_threads[key];
    // Everything written through requests is signed with this identity. Only its ID follows
    // setUser.
    const QJsonObject author = identityJSON(m_user.value(QStringLiteral("id")).toString(),
                                            QStringLiteral("ada@example.test"), QStringLiteral("Ada"));
    if (resource.size() == 8) {
        if (request.method == "GET")
            return paged(threads, page, m_threadPageSizes.value(key, 100));
        if (request.method != "POST")
            return std::nullopt;
        // Comment IDs count from 1 within their thread, so a thread posted with two comments holds
        // 1 and 2. The thread's own ID comes from the shared counter.
        QList<QJsonObject> comments;
        qint64 commentID = 0;
        for (const QJsonValue& comment : body.value(QStringLiteral("comments")).toArray())
            comments.append(commentJSON(++commentID, 0, comment.toObject().value(QStringLiteral("content")).toString(),
                                        author));
        threads.append(threadJSON(++m_nextWriteID, comments));
        return answered(200, threads.last());
    }
    qsizetype threadIndex = -1;
    for (qsizetype i = 0; i < threads.size(); ++i)
        if (threads[i].value(QStringLiteral("id")).toInteger() == resource[8].toLongLong())
            threadIndex = i;
    // The path of a thread itself, with nothing after its ID, gets a 404 as well: just the
    // comments below it can be addressed.
    if (threadIndex < 0 || resource.size() < 10 || resource[9] != QLatin1String("comments"))
        return notFound();
    QJsonObject& thread = threads[threadIndex];
    // This is a copy, as QJsonObject returns its values by value. Each change below has to be
    // inserted into the thread again or it would be lost.
    QJsonArray comments = thread.value(QStringLiteral("comments")).toArray();
    if (resource.size() == 10 && request.method == "POST") {
        // The new ID follows the highest one, not the number of comments: after comments 1 and 4
        // the reply becomes 5, where counting would give 3. The first comment in an empty thread
        // gets 1.
        qint64 last = 0;
        for (const QJsonValue& comment : std::as_const(comments))
            last = std::max(last, comment.toObject().value(QStringLiteral("id")).toInteger());
        // A body without a parent gives 0, the same as for a comment that opens a thread.
        const QJsonObject reply =
            commentJSON(last + 1, body.value(QStringLiteral("parentCommentId")).toInteger(),
                        body.value(QStringLiteral("content")).toString(), author);
        comments.append(reply);
        thread.insert(QStringLiteral("comments"), comments);
        return answered(200, reply);
    }
    if (resource.size() != 11)
        return std::nullopt;
    for (qsizetype i = 0; i < comments.size(); ++i) {
        QJsonObject comment = comments[i].toObject();
        if (comment.value(QStringLiteral("id")).toInteger() != resource[10].toLongLong())
            continue;
        if (request.method == "PATCH") {
            comment.insert(QStringLiteral("content"), body.value(QStringLiteral("content")));
            comment.insert(QStringLiteral("lastUpdatedDate"), Dates.arg(6));
        } else if (request.method == "DELETE") {
            // The comment is only marked and keeps its place and text. Replies can go on naming it
            // as their parent, and its ID is not given out again.
            comment.insert(QStringLiteral("isDeleted"), true);
        } else {
            return std::nullopt;
        }
        // The change goes back in two steps, the comment into the array and the array into the
        // thread, before any answer is made.
        comments[i] = comment;
        thread.insert(QStringLiteral("comments"), comments);
        // A deletion is answered with status 200 and no body. The helper above would send a JSON
        // object, so the check for held writes is repeated here.
        if (request.method == "DELETE") {
            LoopbackHTTPServer::Reply deleted;
            deleted.status = 200;
            return m_holdsWrites ? held : deleted;
        }
        return answered(200, comment);
    }
    // Reached when no comment of the thread has the requested ID.
    return notFound();
}
