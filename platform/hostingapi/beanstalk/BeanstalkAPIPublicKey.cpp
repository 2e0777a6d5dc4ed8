#include "BeanstalkAPIPublicKey.h"

#include "BeanstalkAPIClient.h"

std::optional<BeanstalkAPIPublicKey> BeanstalkAPIPublicKey::fromJSON(const QJsonObject& object)
{
    const QJsonObject fields = object.value(QLatin1String("public_key")).toObject();
    BeanstalkAPIPublicKey key;
    key.publicKeyID = fields.value(QLatin1String("id")).toInteger();
    key.name = fields.value(QLatin1String("name")).toString();
    key.content = fields.value(QLatin1String("content")).toString();
    if (key.publicKeyID <= 0 || key.content.isEmpty())
        return std::nullopt;
    key.creationDate =
        BeanstalkAPIClient::dateFromString(fields.value(QLatin1String("created_at")).toString());
    return key;
}
