#include "BeanstalkAPIRepositoryCreation.h"

#include <QJsonDocument>
#include <QJsonObject>

std::shared_ptr<HostingAPIRequest> BeanstalkAPIRepositoryCreation::createRepository(
    const BeanstalkAPIClient& client, const Parameters& parameters,
    HostingAPIClient::Completion<BeanstalkAPIRepository> completion)
{
    KDRESTAPICall call =
        BeanstalkAPIClient::call(KDRESTAPIMethod::Post, {QStringLiteral("repositories.json")});
    call.JSON = QJsonDocument(
        QJsonObject{{QStringLiteral("repository"),
                     QJsonObject{{QStringLiteral("name"), parameters.name},
                                 {QStringLiteral("title"),
                                  parameters.title.isEmpty() ? parameters.name : parameters.title},
                                 {QStringLiteral("type_id"), QStringLiteral("git")},
                                 {QStringLiteral("color_label"), QStringLiteral("label-white")}}}});
    return client.start<BeanstalkAPIRepository>(
        std::move(call),
        [](const QJsonDocument& answer) { return BeanstalkAPIRepository::fromJSON(answer.object()); },
        std::move(completion));
}
