#include "GitHubAPIAccount.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

QString described(const std::optional<GitHubAPIAccount>& account)
{
    if (!account)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2 name=%3 email=%4 avatar=%5 web=%6 organization=%7")
        .arg(account->accountID)
        .arg(account->login, account->name.isNull() ? QStringLiteral("(null)") : account->name,
             account->email, account->avatarURL, account->webURL)
        .arg(account->isOrganization);
}

} // namespace

// An account read from its answer's text is the one its document gives: the fields read, those of
// the wrong kind read as missing, a name given twice counted the last time, and no account without
// an ID and a login, or from a text that is no JSON object.
TEST(GitHubAPIAccount, readsTheSameAccountFromItsTextAsFromItsDocument)
{
    const QList<QByteArray> answers = {
        R"({"login": "octo", "id": 1, "avatar_url": "https://avatars.example.test/u/1",)"
        R"( "html_url": "https://github.example.test/octo", "type": "User", "name": "Octo Cat",)"
        R"( "email": "octo@example.test", "plan": {"name": "free"}, "site_admin": false})",
        R"({"login": "tools", "id": 7.0, "type": "Organization", "name": null, "email": 5})",
        R"({"login": "o\u0063to", "id": 2, "id": 3, "name": "Ünïcode ☃", "login": "again"})",
        R"({"login": "nobody", "id": "4"})",
        R"({"login": "", "id": 5})",
        R"({"id": 6})",
        R"({"login": "half", "id": 8)",
        R"({"login": "more", "id": 9} {})",
        R"([{"login": "octo", "id": 1}])",
        "",
    };
    for (const QByteArray& answer : answers) {
        SCOPED_TRACE(answer.toStdString());
        const std::optional<GitHubAPIAccount> fromDocument =
            GitHubAPIAccount::fromJSON(QJsonDocument::fromJson(answer).object());
        EXPECT_EQ(described(GitHubAPIAccount::fromJSON(QByteArrayView(answer))).toStdString(),
                  described(fromDocument).toStdString());
    }
    EXPECT_EQ(described(GitHubAPIAccount::fromJSON(QByteArrayView(answers[0]))).toStdString(),
              "1 octo name=Octo Cat email=octo@example.test avatar=https://avatars.example.test/u/1 "
              "web=https://github.example.test/octo organization=0");
}
