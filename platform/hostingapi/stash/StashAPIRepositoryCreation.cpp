/*
 * Creates a Git repository in a project by posting its name and optional description, then decodes
 * the server's answer into a repository for the completion.
 */
#include "StashAPIRepositoryCreation.h"

#include <QJsonDocument>
#include <QJsonObject>

std::shared_ptr<HostingAPIRequest>
StashAPIRepositoryCreation::createRepository(const StashAPIClient& client, const Parameters& parameters,
                                             const QString& projectKey,
                                             HostingAPIClient::Completion<StashAPIRepository> completion)
{
    KDRESTAPICall call = StashAPIClient::call(
        KDRESTAPIMethod::Post, {QStringLiteral("projects"), projectKey, QStringLiteral("repos")});
    QJsonObject body{{QStringLiteral("name"), parameters.name},
                     {QStringLiteral("scmId"), QStringLiteral("git")}};
    // An empty description is left out of the body rather than sent as an empty string.
    if (!parameters.userDescription.isEmpty())
        body.insert(QStringLiteral("description"), parameters.userDescription);
    // The document takes the body as it stands now, so fields must be inserted before this line.
    call.JSON = QJsonDocument(body);
    return client.start<StashAPIRepository>(
        std::move(call),
        [](const QJsonDocument& answer) { return StashAPIRepository::fromJSON(answer.object()); },
        std::move(completion));
}
