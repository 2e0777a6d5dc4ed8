#include "GitLabAPIPullRequests.h"

#include <QJsonArray>

namespace {

QString projectPath(const QString& ownerName, const QString& projectName)
{
    return ownerName + QLatin1Char('/') + projectName;
}

KDRESTAPICall pullRequestCall(const QString& ownerName, const QString& projectName, qint64 number)
{
    return GitLabAPIClient::call(KDRESTAPIMethod::Get,
                                 {QStringLiteral("projects"), projectPath(ownerName, projectName),
                                  QStringLiteral("merge_requests"), QString::number(number)});
}

} // namespace

GitLabAPIPullRequests::GitLabAPIPullRequests(const GitLabAPIClient& client)
    : m_client(client)
{
}

std::shared_ptr<HostingAPIRequest> GitLabAPIPullRequests::fetchAllPullRequestsForProject(
    const QString& ownerName, const QString& projectName, const GitLabAPIClient::PageOptions& options,
    PullRequestsCompletion completion, HostingAPIClient::PagingHandler nextPage) const
{
    const KDRESTAPICall::Items query = GitLabAPIClient::pageQuery(options);
    return m_client.start<QList<GitLabAPIMergeRequest>>(
        GitLabAPIClient::call(KDRESTAPIMethod::Get,
                              {QStringLiteral("projects"), projectPath(ownerName, projectName),
                               QStringLiteral("merge_requests")},
                              query),
        [](const QJsonDocument& answer) -> std::optional<QList<GitLabAPIMergeRequest>> {
            if (!answer.isArray())
                return std::nullopt;
            QList<GitLabAPIMergeRequest> requests;
            GitLabAPIUserReader users;
            for (const QJsonValue& entry : answer.array())
                if (auto request = GitLabAPIMergeRequest::fromJSON(entry.toObject(), users))
                    requests.append(std::move(*request));
            return requests;
        },
        std::move(completion), std::move(nextPage));
}

std::shared_ptr<HostingAPIRequest>
GitLabAPIPullRequests::fetchPullRequestForProject(const QString& ownerName, const QString& projectName,
                                                  qint64 number, PullRequestCompletion completion) const
{
    return m_client.start<GitLabAPIMergeRequest>(
        pullRequestCall(ownerName, projectName, number),
        [](const QJsonDocument& answer) {
            GitLabAPIUserReader users;
            return GitLabAPIMergeRequest::fromJSON(answer.object(), users);
        },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitLabAPIPullRequests::fetchPullRequestRecordForProject(const QString& ownerName, const QString& projectName,
                                                        qint64 number, RecordCompletion completion) const
{
    return m_client.start<QJsonObject>(
        pullRequestCall(ownerName, projectName, number),
        [](const QJsonDocument& answer) -> std::optional<QJsonObject> {
            if (!answer.isObject())
                return std::nullopt;
            return answer.object();
        },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitLabAPIPullRequests::fetchAllNotesForPullRequest(const QString& ownerName, const QString& projectName,
                                                   qint64 number, const GitLabAPIClient::PageOptions& options,
                                                   NotesCompletion completion,
                                                   HostingAPIClient::PagingHandler nextPage) const
{
    KDRESTAPICall::Items query = GitLabAPIClient::pageQuery(options);
    query.append({QStringLiteral("sort"), QStringLiteral("asc")});
    query.append({QStringLiteral("order_by"), QStringLiteral("created_at")});
    return m_client.start<QList<GitLabAPINote>>(
        GitLabAPIClient::call(KDRESTAPIMethod::Get,
                              {QStringLiteral("projects"), projectPath(ownerName, projectName),
                               QStringLiteral("merge_requests"), QString::number(number),
                               QStringLiteral("notes")},
                              query),
        [](const QJsonDocument& answer) -> std::optional<QList<GitLabAPINote>> {
            if (!answer.isArray())
                return std::nullopt;
            QList<GitLabAPINote> notes;
            GitLabAPIUserReader users;
            for (const QJsonValue& entry : answer.array())
                if (auto note = GitLabAPINote::fromJSON(entry.toObject(), users))
                    notes.append(std::move(*note));
            return notes;
        },
        std::move(completion), std::move(nextPage));
}

std::shared_ptr<HostingAPIRequest>
GitLabAPIPullRequests::fetchProjectWithID(qint64 projectID, ProjectCompletion completion) const
{
    return m_client.startReadingText<GitLabAPIProject>(
        GitLabAPIClient::call(KDRESTAPIMethod::Get, {QStringLiteral("projects"), QString::number(projectID)}),
        [](QByteArrayView answer) { return GitLabAPIProject::fromJSON(answer); }, std::move(completion));
}
