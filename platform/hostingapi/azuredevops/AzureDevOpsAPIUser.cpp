#include "AzureDevOpsAPIUser.h"

#include "JSONReader.h"

namespace {

// {"Account": {"$value"}} where the reader stands, read past; a null string for any other shape.
// Each key as a document takes it: the last of a name that comes twice.
QString accountName(JSONReader& reader)
{
    QString name;
    if (!reader.enterObject())
        return name;
    while (reader.nextMember()) {
        if (reader.name() != "Account")
            continue;
        name = QString();
        if (!reader.enterObject())
            continue;
        while (reader.nextMember())
            if (reader.name() == "$value")
                name = reader.readString();
    }
    return name;
}

} // namespace

std::optional<AzureDevOpsAPIUser> AzureDevOpsAPIUser::fromConnectionDataJSON(QByteArrayView answer)
{
    JSONReader reader(answer);
    if (!reader.enterObject())
        return std::nullopt;
    AzureDevOpsAPIUser decoded;
    while (reader.nextMember()) {
        if (reader.name() != "authenticatedUser")
            continue;
        decoded = {};
        if (!reader.enterObject())
            continue;
        while (reader.nextMember()) {
            const QByteArrayView key = reader.name();
            if (key == "id")
                decoded.userID = reader.readString();
            else if (key == "providerDisplayName")
                decoded.displayName = reader.readString();
            else if (key == "properties")
                decoded.username = accountName(reader);
        }
    }
    // An anonymous connection names the all-zero identity.
    if (!reader.atEnd() || decoded.userID.isEmpty() ||
        decoded.userID == QLatin1String("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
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
