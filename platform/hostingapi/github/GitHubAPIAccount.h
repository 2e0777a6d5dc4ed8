#pragma once

#include "HostingAPIUserReader.h"

#include <QByteArrayView>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

// A user or organisation as the service describes it.
struct GitHubAPIAccount {
    qint64 accountID = 0;
    QString login;
    QString name;
    QString email;
    // The addresses as the service wrote them, made URLs only where they are used: a check of
    // typed credentials and a page of comments read users for their IDs and names.
    QString avatarURL;
    QString webURL;
    bool isOrganization = false;

    // None without an ID and a login.
    static std::optional<GitHubAPIAccount> fromJSON(const QJsonObject& object);
    // The same of an answer that is one account, read from its text: a document of it would cost
    // a check of typed credentials more than the rest of its answer's reading.
    static std::optional<GitHubAPIAccount> fromJSON(QByteArrayView answer);
};

using GitHubAPIAccountReader = HostingAPIUserReader<GitHubAPIAccount>;
