#include "GitHubAPIAccount.h"

std::optional<GitHubAPIAccount> GitHubAPIAccount::fromJSON(const QJsonObject& object)
{
    GitHubAPIAccount account;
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
