/*
 * Posts a new repository through the client it is given and reads the answer with the decoder that
 * BitbucketAPIRepository offers for such objects.
 */
#include "BitbucketAPIRepositoryCreation.h"

#include <QJsonDocument>
#include <QJsonObject>

std::shared_ptr<HostingAPIRequest> BitbucketAPIRepositoryCreation::createRepository(
    const BitbucketAPIClient& client, const Parameters& parameters, const QString& workspace,
    HostingAPIClient::Completion<BitbucketAPIRepository> completion)
{
    KDRESTAPICall call = BitbucketAPIClient::call(
        KDRESTAPIMethod::Post, {QStringLiteral("repositories"), workspace, parameters.slug});
    QJsonObject body{{QStringLiteral("scm"), QStringLiteral("git")},
                     {QStringLiteral("is_private"), parameters.isPrivate},
                     {QStringLiteral("name"), parameters.name.isEmpty() ? parameters.slug : parameters.name}};
    // The key is left out, not sent as an empty string, when there is no description.
    if (!parameters.userDescription.isEmpty())
        body.insert(QStringLiteral("description"), parameters.userDescription);
    call.JSON = QJsonDocument(body);
    // An answer that is no JSON object gives an empty one here, so the decoder returns none and
    // the completion gets an UnansweredWrite error, as for other writes.
    return client.start<BitbucketAPIRepository>(
        std::move(call),
        [](const QJsonDocument& answer) { return BitbucketAPIRepository::fromJSON(answer.object()); },
        std::move(completion));
}
