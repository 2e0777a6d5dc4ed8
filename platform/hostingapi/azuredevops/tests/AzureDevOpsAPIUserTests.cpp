#include "AzureDevOpsAPIUser.h"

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

// The signed-in user read from the connection data's text: the account name two objects down,
// values of the wrong shape read as missing, a name given twice counted the last time, and no user
// for an anonymous connection, one without an ID, or a text that is no JSON object.
TEST(AzureDevOpsAPIUser, readsTheSignedInUserFromTheConnectionDataText)
{
    const struct {
        QByteArray answer;
        const char* user;
    } cases[] = {
        {R"({"authenticatedUser": {"id": "6f9a0000-0000-4000-8000-000000000007", "descriptor": "x",)"
         R"( "providerDisplayName": "Ada", "properties": {"Account": {"$type": "System.String",)"
         R"( "$value": "ada@example.test"}}}, "authorizedUser": {"id": "other"}, "instanceId": "1"})",
         "6f9a0000-0000-4000-8000-000000000007 user=ada@example.test name=Ada email=ada@example.test"},
        {R"({"authenticatedUser": {"id": "7", "properties": {"Account": {"$value": "ada"}, "Other": 1}}})",
         "7 user=ada name= email="},
        {R"({"authenticatedUser": {"id": "7", "properties": {"Account": "ada"}}})",
         "7 user=(null) name= email="},
        {R"({"authenticatedUser": {"id": "7", "properties": [1], "providerDisplayName": 5}})",
         "7 user=(null) name= email="},
        {R"({"authenticatedUser": {"id": "7", "properties": {"Account": {"$value": "a"}, "Account": {}}}})",
         "7 user=(null) name= email="},
        {R"({"authenticatedUser": {"id": "7", "properties": {"Account": {"$value": "a", "$value": "b"}}}})",
         "7 user=b name= email="},
        {R"({"authenticatedUser": {"id": "7"}, "authenticatedUser": {"id": "8", "providerDisplayName": "B"}})",
         "8 user=(null) name=B email="},
        {R"({"authenticatedUser": {"id": "8"}, "authenticatedUser": 3})", "none"},
        {R"({"authenticatedUser": {"id": "00000000-0000-0000-0000-000000000000"}})", "none"},
        {R"({"authenticatedUser": {"id": 7}})", "none"},
        {R"({"authorizedUser": {"id": "7"}})", "none"},
        {R"({"authenticatedUser": {"id": "7"})", "none"},
        {R"([{"authenticatedUser": {"id": "7"}}])", "none"},
        {"", "none"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.answer.toStdString());
        EXPECT_EQ(
            described(AzureDevOpsAPIUser::fromConnectionDataJSON(QByteArrayView(test.answer))).toStdString(),
            test.user);
    }
}
