/*
 * Builds an account from a parsed JSON object or straight from an answer's text; both ways take
 * the same keys and demand a positive ID and a login.
 */
#include "GitHubAPIAccount.h"

#include "JSONReader.h"

std::optional<GitHubAPIAccount> GitHubAPIAccount::fromJSON(const QJsonObject& object)
{
    GitHubAPIAccount account;
    // A missing ID, or one that is no integer such as "7" in quotes, becomes 0 and is refused
    // below.
    account.accountID = object.value(QLatin1String("id")).toInteger();
    account.login = object.value(QLatin1String("login")).toString();
    if (account.accountID <= 0 || account.login.isEmpty())
        return std::nullopt;
    account.name = object.value(QLatin1String("name")).toString();
    account.email = object.value(QLatin1String("email")).toString();
    account.avatarURL = object.value(QLatin1String("avatar_url")).toString();
    account.webURL = object.value(QLatin1String("html_url")).toString();
    account.isOrganization = object.value(QLatin1String("type")).toString() == QLatin1String("Organization");
    return account;
}

std::optional<GitHubAPIAccount> GitHubAPIAccount::fromJSON(QByteArrayView answer)
{
    JSONReader reader(answer);
    if (!reader.enterObject())
        return std::nullopt;
    GitHubAPIAccount account;
    // Kept aside until the loop ends, so that a repeated "type" is judged by its last value, like
    // the other keys.
    QString type;
    // Each key as a document takes it: the last of a name that comes twice.
    while (reader.nextMember()) {
        const QByteArrayView key = reader.name();
        if (key == "id")
            account.accountID = reader.readInteger();
        else if (key == "login")
            account.login = reader.readString();
        else if (key == "name")
            account.name = reader.readString();
        else if (key == "email")
            account.email = reader.readString();
        else if (key == "avatar_url")
            account.avatarURL = reader.readString();
        else if (key == "html_url")
            account.webURL = reader.readString();
        else if (key == "type")
            type = reader.readString();
    }
    // The members may all have been read before the text breaks off: {"id":5,"login":"a" without
    // its closing brace fills both fields, and only atEnd() refuses it.
    if (!reader.atEnd() || account.accountID <= 0 || account.login.isEmpty())
        return std::nullopt;
    account.isOrganization = type == QLatin1String("Organization");
    return account;
}
