#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

// A project of an organisation or collection; a server's projects carry their collection's name.
struct AzureDevOpsAPIProject {
    QString projectID;
    QString name;
    QString projectCollectionName;
    QUrl webURL;

    // None without an ID and a name.
    static std::optional<AzureDevOpsAPIProject> fromJSON(const QJsonObject& object);
};
