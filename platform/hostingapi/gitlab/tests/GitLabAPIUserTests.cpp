#include "GitLabAPIUser.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

QString described(const std::optional<GitLabAPIUser>& user)
{
    if (!user)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2 name=%3 email=%4 avatar=%5 web=%6")
        .arg(user->userID)
        .arg(user->username, user->fullName.isNull() ? QStringLiteral("(null)") : user->fullName,
             user->email, user->avatarURL, user->webURL);
}

} // namespace

// A user read from its answer's text is the one its document gives: the fields read, those of the
// wrong kind read as missing, a name given twice counted the last time, and no user without an ID
// and a user name, or from a text that is no JSON object.
TEST(GitLabAPIUser, readsTheSameUserFromItsTextAsFromItsDocument)
{
    const QList<QByteArray> answers = {
        R"({"id": 7, "username": "ada", "name": "Ada Lovelace", "state": "active",)"
        R"( "avatar_url": "https://gitlab.example.test/uploads/7.png", "web_url": "https://gitlab.example.test/ada",)"
        R"( "email": "ada@example.test", "identities": [{"provider": "ldap"}], "is_admin": false})",
        R"({"id": 8.0, "username": "bob", "name": null, "email": 5, "avatar_url": null})",
        R"({"id": 2, "id": 3, "username": "\u0061da", "name": "Ünïcode ☃", "username": "again"})",
        R"({"id": "4", "username": "nobody"})",
        R"({"id": 5, "username": ""})",
        R"({"username": "idless"})",
        R"({"id": 9, "username": "half")",
        R"({"id": 9, "username": "more"} [])",
        R"([{"id": 7, "username": "ada"}])",
        "",
    };
    for (const QByteArray& answer : answers) {
        SCOPED_TRACE(answer.toStdString());
        const std::optional<GitLabAPIUser> fromDocument =
            GitLabAPIUser::fromJSON(QJsonDocument::fromJson(answer).object());
        EXPECT_EQ(described(GitLabAPIUser::fromJSON(QByteArrayView(answer))).toStdString(),
                  described(fromDocument).toStdString());
    }
    EXPECT_EQ(described(GitLabAPIUser::fromJSON(QByteArrayView(answers[0]))).toStdString(),
              "7 ada name=Ada Lovelace email=ada@example.test avatar=https://gitlab.example.test/uploads/7.png "
              "web=https://gitlab.example.test/ada");
}
