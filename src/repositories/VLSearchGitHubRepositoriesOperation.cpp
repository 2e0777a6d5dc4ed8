#include "VLSearchGitHubRepositoriesOperation.h"

#include "KDRESTAPIClient.h"

#include <QJsonArray>

VLSearchGitHubRepositoriesOperation::VLSearchGitHubRepositoriesOperation(QString searchString)
    : m_searchString(std::move(searchString))
{
}

std::shared_ptr<VLSearchGitHubRepositoriesOperation>
VLSearchGitHubRepositoriesOperation::operationWithSearchString(const QString& searchString)
{
    return std::make_shared<VLSearchGitHubRepositoriesOperation>(searchString);
}

bool VLSearchGitHubRepositoriesOperation::isSendableSearchString(const QString& searchString)
{
    const QString trimmed = searchString.trimmed();
    // What a user types or pastes into a clone dialogue may be a private server's address or a
    // folder of theirs; neither goes to a third party.
    return !trimmed.isEmpty() && !trimmed.contains(QLatin1String("://")) && !trimmed.contains(QLatin1Char('@')) &&
           !trimmed.contains(QLatin1Char('/')) && !trimmed.contains(QLatin1Char('\\')) &&
           !trimmed.startsWith(QLatin1Char('~'));
}

std::optional<QList<QJsonObject>> VLSearchGitHubRepositoriesOperation::results() const
{
    const std::lock_guard lock(m_mutex);
    return m_results;
}

void VLSearchGitHubRepositoriesOperation::cancel()
{
    m_request.cancel();
    KDOperation::cancel();
}

void VLSearchGitHubRepositoriesOperation::execute()
{
    if (!isSendableSearchString(m_searchString)) {
        m_loaded = true;
        return;
    }
    KDRESTAPIClient client(m_APIBaseURL);
    client.setTimeout(m_timeout);
    KDRESTAPIClient::Query query{{QStringLiteral("q"), m_searchString.trimmed()}};
    if (m_limit)
        query.append({QStringLiteral("per_page"), QString::number(m_limit)});
    const KDRESTAPIResponse response =
        client.GET({QStringLiteral("search"), QStringLiteral("repositories")}, query, m_request);
    m_loaded = true;
    if (response.wasCancelled() || isCancelled())
        return;
    if (response.hasError()) {
        finishWithError(response.error);
        return;
    }
    QList<QJsonObject> repositories;
    for (const QJsonValue& item : response.JSON.object().value(QStringLiteral("items")).toArray())
        if (item.isObject())
            repositories.append(item.toObject());
    const std::lock_guard lock(m_mutex);
    m_results = std::move(repositories);
}
