#include "AzureDevOpsAPIRepositoryCreation.h"

#include <QJsonDocument>
#include <QJsonObject>

std::shared_ptr<HostingAPIRequest> AzureDevOpsAPIRepositoryCreation::createRepository(
    const AzureDevOpsAPIClient& client, const QString& name, const QString& projectID,
    HostingAPIClient::Completion<AzureDevOpsAPIRepository> completion)
{
    KDRESTAPICall call = AzureDevOpsAPIClient::call(
        KDRESTAPIMethod::Post,
        {projectID, QStringLiteral("_apis"), QStringLiteral("git"), QStringLiteral("repositories")});
    call.JSON = QJsonDocument(
        QJsonObject{{QStringLiteral("name"), name},
                    {QStringLiteral("project"), QJsonObject{{QStringLiteral("id"), projectID}}}});
    return client.start<AzureDevOpsAPIRepository>(
        std::move(call),
        [](const QJsonDocument& answer) { return AzureDevOpsAPIRepository::fromJSON(answer.object()); },
        std::move(completion));
}
