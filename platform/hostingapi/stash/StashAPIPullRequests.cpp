#include "StashAPIPullRequests.h"

#include <QJsonArray>

namespace {

std::optional<QList<StashAPIPullRequest>> pullRequests(const QJsonDocument& answer)
{
    const QJsonValue values = answer.object().value(QLatin1String("values"));
    if (!values.isArray())
        return std::nullopt;
    QList<StashAPIPullRequest> requests;
    for (const QJsonValue& entry : values.toArray())
        if (auto request = StashAPIPullRequest::fromJSON(entry.toObject()))
            requests.append(std::move(*request));
    return requests;
}

} // namespace

StashAPIPullRequests::StashAPIPullRequests(const StashAPIClient& client)
    : m_client(client)
{
}

std::shared_ptr<HostingAPIRequest> StashAPIPullRequests::fetchAllPullRequestsForProjectWithName(
    const QString& projectKey, const QString& repositoryName, const StashAPIClient::PageOptions& options,
    PullRequestsCompletion completion) const
{
    return m_client.start<QList<StashAPIPullRequest>>(
        StashAPIClient::call(KDRESTAPIMethod::Get,
                             {QStringLiteral("projects"), projectKey, QStringLiteral("repos"), repositoryName,
                              QStringLiteral("pull-requests")},
                             StashAPIClient::pageQuery(options)),
        pullRequests, std::move(completion));
}

std::shared_ptr<HostingAPIRequest> StashAPIPullRequests::fetchAllPullRequestsForUserWithName(
    const QString& userSlug, const QString& repositoryName, const StashAPIClient::PageOptions& options,
    PullRequestsCompletion completion) const
{
    return fetchAllPullRequestsForProjectWithName(QLatin1Char('~') + userSlug, repositoryName, options,
                                                  std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
StashAPIPullRequests::fetchPullRequestRecordForProjectWithName(const QString& projectKey,
                                                               const QString& repositoryName, qint64 pullRequestID,
                                                               RecordCompletion completion) const
{
    return m_client.start<QJsonObject>(
        StashAPIClient::call(KDRESTAPIMethod::Get, {QStringLiteral("projects"), projectKey, QStringLiteral("repos"),
                                                    repositoryName, QStringLiteral("pull-requests"),
                                                    QString::number(pullRequestID)}),
        [](const QJsonDocument& answer) -> std::optional<QJsonObject> {
            if (!answer.isObject())
                return std::nullopt;
            return answer.object();
        },
        std::move(completion));
}
