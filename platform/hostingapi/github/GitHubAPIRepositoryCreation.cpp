/*
 * Builds the POST that creates a repository and starts it on the given client, reading the answer
 * as a single repository.
 */
#include "GitHubAPIRepositoryCreation.h"

#include <QJsonDocument>
#include <QJsonObject>

std::shared_ptr<HostingAPIRequest>
GitHubAPIRepositoryCreation::createRepository(const GitHubAPIClient& client, const Parameters& parameters,
                                              const QString& organization,
                                              HostingAPIClient::Completion<GitHubAPIRepository> completion)
{
    // The organisation is a path segment of its own: "tools" gives orgs, tools, repos, and an
    // empty name gives user, repos.
    KDRESTAPICall call = GitHubAPIClient::call(
        KDRESTAPIMethod::Post,
        organization.isEmpty() ? QStringList{QStringLiteral("user"), QStringLiteral("repos")}
                               : QStringList{QStringLiteral("orgs"), organization, QStringLiteral("repos")});
    QJsonObject body{{QStringLiteral("name"), parameters.name},
                     {QStringLiteral("private"), parameters.isPrivate}};
    // An empty description is left out of the body, not sent as an empty string.
    if (!parameters.userDescription.isEmpty())
        body.insert(QStringLiteral("description"), parameters.userDescription);
    call.JSON = QJsonDocument(body);
    return client.start<GitHubAPIRepository>(
        std::move(call),
        [](const QJsonDocument& answer) { return GitHubAPIRepository::fromJSON(answer.object()); },
        std::move(completion));
}
