#include "BeanstalkAPIPublicKeyRequests.h"

#include <QJsonArray>

std::shared_ptr<HostingAPIRequest>
BeanstalkAPIPublicKeyRequests::fetchAllPublicKeysForUserWithID(qint64 userID,
                                                               PublicKeysCompletion completion) const
{
    return m_client.start<QList<BeanstalkAPIPublicKey>>(
        BeanstalkAPIClient::call(KDRESTAPIMethod::Get, {QStringLiteral("public_keys.json")},
                                 {{QStringLiteral("user_id"), QString::number(userID)}}),
        [](const QJsonDocument& answer) -> std::optional<QList<BeanstalkAPIPublicKey>> {
            // Anything but a list is no answer: read as none, it would delete every stored key.
            if (!answer.isArray())
                return std::nullopt;
            return HostingAPIClient::itemsOfArray<BeanstalkAPIPublicKey>(answer.array(),
                                                                         BeanstalkAPIPublicKey::fromJSON);
        },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
BeanstalkAPIPublicKeyRequests::createPublicKey(const QString& name, const QString& content,
                                               PublicKeyCompletion completion) const
{
    KDRESTAPICall create =
        BeanstalkAPIClient::call(KDRESTAPIMethod::Post, {QStringLiteral("public_keys.json")});
    create.JSON = QJsonDocument(
        QJsonObject{{QStringLiteral("public_key"),
                     QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("content"), content}}}});
    return m_client.start<BeanstalkAPIPublicKey>(
        std::move(create),
        [](const QJsonDocument& answer) { return BeanstalkAPIPublicKey::fromJSON(answer.object()); },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
BeanstalkAPIPublicKeyRequests::deletePublicKeyWithID(qint64 publicKeyID, DeletionCompletion completion) const
{
    // The answer is an empty "200 OK".
    return m_client.start<bool>(
        BeanstalkAPIClient::call(
            KDRESTAPIMethod::Delete,
            {QStringLiteral("public_keys"), QString::number(publicKeyID) + QStringLiteral(".json")}),
        [](const QJsonDocument&) { return std::optional<bool>(true); }, std::move(completion));
}
