#pragma once

#include <QByteArrayView>
#include <QJsonObject>
#include <QString>
#include <optional>

// The user the credentials sign in as, as the connection data describe them.
struct AzureDevOpsAPIUser {
    QString userID;
    QString username;
    QString displayName;
    QString emailAddress;

    // {"authenticatedUser": {"id", "providerDisplayName", "properties": {"Account": {"$value"}}}};
    // none without an ID.
    static std::optional<AzureDevOpsAPIUser> fromConnectionDataJSON(const QJsonObject& object);
    // The same of the connection data's answer, read from its text: a document of it (the user
    // twice over) would cost a check of typed credentials more than the rest of its reading.
    static std::optional<AzureDevOpsAPIUser> fromConnectionDataJSON(QByteArrayView answer);
    // An identity as pull requests and comments name it: {"id", "displayName", "uniqueName"};
    // none without an ID.
    static std::optional<AzureDevOpsAPIUser> fromIdentityRefJSON(const QJsonObject& object);
};
