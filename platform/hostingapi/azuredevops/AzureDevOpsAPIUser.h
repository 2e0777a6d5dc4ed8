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

    // {"authenticatedUser": {"id", "providerDisplayName", "properties": {"Account": {"$value"}}}},
    // read from the answer's text: a document of it (the user twice over) would cost a check of
    // typed credentials more than the rest of its reading. None without an ID, for an anonymous
    // connection, or for a text that is no JSON object.
    static std::optional<AzureDevOpsAPIUser> fromConnectionDataJSON(QByteArrayView answer);
    // An identity as pull requests and comments name it: {"id", "displayName", "uniqueName"};
    // none without an ID.
    static std::optional<AzureDevOpsAPIUser> fromIdentityRefJSON(const QJsonObject& object);
};
