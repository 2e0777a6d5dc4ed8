#include "AzureDevOpsAPIUser.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

QString described(const std::optional<AzureDevOpsAPIUser>& user)
{
    if (!user)
        return QStringLiteral("none");
    return QStringLiteral("%1 user=%2 name=%3 email=%4")
        .arg(user->userID, user->username.isNull() ? QStringLiteral("(null)") : user->username,
             user->displayName, user->emailAddress);
}

} // namespace

// The signed-in user read from the connection data's text is the one its document gives: the
// account name two objects down, values of the wrong shape read as missing, a name given twice
// counted the last time, and no user for an anonymous connection, one without an ID, or a text that
// is no JSON object.
TEST(AzureDevOpsAPIUser, readsTheSameSignedInUserFromTheConnectionDataTextAsFromItsDocument)
{
    const QList<QByteArray> answers = {
        R"({"authenticatedUser": {"id": "6f9a0000-0000-4000-8000-000000000007", "descriptor": "x",)"
        R"( "providerDisplayName": "Ada", "properties": {"Account": {"$type": "System.String",)"
        R"( "$value": "ada@example.test"}}}, "authorizedUser": {"id": "other"}, "instanceId": "1"})",
        R"({"authenticatedUser": {"id": "7", "properties": {"Account": {"$value": "ada"}, "Other": 1}}})",
        R"({"authenticatedUser": {"id": "7", "properties": {"Account": "ada"}}})",
        R"({"authenticatedUser": {"id": "7", "properties": [1], "providerDisplayName": 5}})",
        R"({"authenticatedUser": {"id": "7", "properties": {"Account": {"$value": "a"}, "Account": {}}}})",
        R"({"authenticatedUser": {"id": "7", "properties": {"Account": {"$value": "a", "$value": "b"}}}})",
        R"({"authenticatedUser": {"id": "7"}, "authenticatedUser": {"id": "8", "providerDisplayName": "B"}})",
        R"({"authenticatedUser": {"id": "8"}, "authenticatedUser": 3})",
        R"({"authenticatedUser": {"id": "00000000-0000-0000-0000-000000000000"}})",
        R"({"authenticatedUser": {"id": 7}})",
        R"({"authorizedUser": {"id": "7"}})",
        R"({"authenticatedUser": {"id": "7"})",
        R"([{"authenticatedUser": {"id": "7"}}])",
        "",
    };
    for (const QByteArray& answer : answers) {
        SCOPED_TRACE(answer.toStdString());
        const std::optional<AzureDevOpsAPIUser> fromDocument =
            AzureDevOpsAPIUser::fromConnectionDataJSON(QJsonDocument::fromJson(answer).object());
        EXPECT_EQ(described(AzureDevOpsAPIUser::fromConnectionDataJSON(QByteArrayView(answer))).toStdString(),
                  described(fromDocument).toStdString());
    }
    EXPECT_EQ(described(AzureDevOpsAPIUser::fromConnectionDataJSON(QByteArrayView(answers[0]))).toStdString(),
              "6f9a0000-0000-4000-8000-000000000007 user=ada@example.test name=Ada email=ada@example.test");
}
