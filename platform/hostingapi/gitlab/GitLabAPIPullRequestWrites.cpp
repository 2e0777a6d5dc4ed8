#include "GitLabAPIPullRequestWrites.h"

#include <QJsonObject>

namespace {

QStringList mergeRequestsPath(const QString& ownerName, const QString& projectName)
{
    return {QStringLiteral("projects"), ownerName + QLatin1Char('/') + projectName,
            QStringLiteral("merge_requests")};
}

QJsonDocument bodyOfFields(const GitLabAPIPullRequestWrites::MergeRequestFields& fields)
{
    QJsonObject object;
    for (const auto& [key, value] :
         {std::pair{"title", &fields.title}, std::pair{"description", &fields.description},
          std::pair{"source_branch", &fields.sourceBranch}, std::pair{"target_branch", &fields.targetBranch},
          std::pair{"state_event", &fields.stateEvent}})
        if (*value)
            object.insert(QLatin1String(key), **value);
    if (fields.targetProjectID)
        object.insert(QStringLiteral("target_project_id"), *fields.targetProjectID);
    return QJsonDocument(object);
}

std::optional<bool> accepted(const QJsonDocument&)
{
    return true;
}

std::optional<GitLabAPIMergeRequest> mergeRequestOf(const QJsonDocument& answer)
{
    GitLabAPIUserReader users;
    return GitLabAPIMergeRequest::fromJSON(answer.object(), users);
}

std::optional<GitLabAPINote> noteOf(const QJsonDocument& answer)
{
    GitLabAPIUserReader users;
    return GitLabAPINote::fromJSON(answer.object(), users);
}

} // namespace

GitLabAPIPullRequestWrites::GitLabAPIPullRequestWrites(const GitLabAPIClient& client)
    : m_client(client)
{
}

std::shared_ptr<HostingAPIRequest>
GitLabAPIPullRequestWrites::createMergeRequest(const QString& ownerName, const QString& projectName,
                                               const MergeRequestFields& fields,
                                               PullRequestCompletion completion) const
{
    KDRESTAPICall call =
        GitLabAPIClient::call(KDRESTAPIMethod::Post, mergeRequestsPath(ownerName, projectName));
    call.JSON = bodyOfFields(fields);
    return m_client.start<GitLabAPIMergeRequest>(std::move(call), mergeRequestOf, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitLabAPIPullRequestWrites::updateMergeRequest(const QString& ownerName, const QString& projectName,
                                               qint64 number, const MergeRequestFields& fields,
                                               PullRequestCompletion completion) const
{
    KDRESTAPICall call = GitLabAPIClient::call(KDRESTAPIMethod::Put, mergeRequestsPath(ownerName, projectName)
                                                                         << QString::number(number));
    call.JSON = bodyOfFields(fields);
    return m_client.start<GitLabAPIMergeRequest>(std::move(call), mergeRequestOf, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitLabAPIPullRequestWrites::acceptMergeRequest(const QString& ownerName, const QString& projectName,
                                               qint64 number, const QString& headHash,
                                               DoneCompletion completion) const
{
    KDRESTAPICall call = GitLabAPIClient::call(KDRESTAPIMethod::Put, mergeRequestsPath(ownerName, projectName)
                                                                         << QString::number(number)
                                                                         << QStringLiteral("merge"));
    QJsonObject body;
    if (!headHash.isEmpty())
        body.insert(QStringLiteral("sha"), headHash);
    call.JSON = QJsonDocument(body);
    return m_client.start<bool>(std::move(call), accepted, std::move(completion));
}

std::shared_ptr<HostingAPIRequest> GitLabAPIPullRequestWrites::createNote(const QString& ownerName,
                                                                          const QString& projectName,
                                                                          qint64 number, const QString& body,
                                                                          NoteCompletion completion) const
{
    KDRESTAPICall call = GitLabAPIClient::call(KDRESTAPIMethod::Post,
                                               mergeRequestsPath(ownerName, projectName)
                                                   << QString::number(number) << QStringLiteral("notes"));
    call.JSON = QJsonDocument(QJsonObject{{QStringLiteral("body"), body}});
    return m_client.start<GitLabAPINote>(std::move(call), noteOf, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitLabAPIPullRequestWrites::updateNote(const QString& ownerName, const QString& projectName, qint64 number,
                                       qint64 noteID, const QString& body, NoteCompletion completion) const
{
    KDRESTAPICall call =
        GitLabAPIClient::call(KDRESTAPIMethod::Put, mergeRequestsPath(ownerName, projectName)
                                                        << QString::number(number) << QStringLiteral("notes")
                                                        << QString::number(noteID));
    call.JSON = QJsonDocument(QJsonObject{{QStringLiteral("body"), body}});
    return m_client.start<GitLabAPINote>(std::move(call), noteOf, std::move(completion));
}

std::shared_ptr<HostingAPIRequest> GitLabAPIPullRequestWrites::deleteNote(const QString& ownerName,
                                                                          const QString& projectName,
                                                                          qint64 number, qint64 noteID,
                                                                          DoneCompletion completion) const
{
    return m_client.start<bool>(
        GitLabAPIClient::call(KDRESTAPIMethod::Delete, mergeRequestsPath(ownerName, projectName)
                                                           << QString::number(number)
                                                           << QStringLiteral("notes")
                                                           << QString::number(noteID)),
        accepted, std::move(completion));
}
