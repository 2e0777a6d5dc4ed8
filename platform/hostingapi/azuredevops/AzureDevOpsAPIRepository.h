#pragma once

#include "AzureDevOpsAPIProject.h"

// A Git repository of a project.
struct AzureDevOpsAPIRepository {
    QString repositoryID;
    QString name;
    QUrl remoteURL;
    QString sshURL;
    QUrl webURL;
    std::optional<AzureDevOpsAPIProject> project;

    // None without an ID and a name.
    static std::optional<AzureDevOpsAPIRepository> fromJSON(const QJsonObject& object);
};
