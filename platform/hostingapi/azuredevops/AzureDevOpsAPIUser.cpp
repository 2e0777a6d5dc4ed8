#include "AzureDevOpsAPIUser.h"

std::optional<AzureDevOpsAPIUser> AzureDevOpsAPIUser::fromConnectionDataJSON(const QJsonObject& object)
{
    const QJsonObject user = object.value(QLatin1String("authenticatedUser")).toObject();
    AzureDevOpsAPIUser decoded;
    decoded.userID = user.value(QLatin1String("id")).toString();
    // An anonymous connection names the all-zero identity.
    if (decoded.userID.isEmpty() || decoded.userID == QLatin1String("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    decoded.displayName = user.value(QLatin1String("providerDisplayName")).toString();
    decoded.username = user.value(QLatin1String("properties"))
                           .toObject()
                           .value(QLatin1String("Account"))
                           .toObject()
                           .value(QLatin1String("$value"))
                           .toString();
    if (decoded.username.contains(QLatin1Char('@')))
        decoded.emailAddress = decoded.username;
    return decoded;
}

std::optional<AzureDevOpsAPIUser> AzureDevOpsAPIUser::fromIdentityRefJSON(const QJsonObject& object)
{
    AzureDevOpsAPIUser decoded;
    decoded.userID = object.value(QLatin1String("id")).toString();
    if (decoded.userID.isEmpty())
        return std::nullopt;
    decoded.displayName = object.value(QLatin1String("displayName")).toString();
    decoded.username = object.value(QLatin1String("uniqueName")).toString();
    if (decoded.username.contains(QLatin1Char('@')))
        decoded.emailAddress = decoded.username;
    return decoded;
}
