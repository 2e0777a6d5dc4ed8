#pragma once

#include "GitHubAPIAccount.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <memory>
#include <optional>

// A repository as the service describes it; a fork knows its parent when asked for alone.
struct GitHubAPIRepository {
    qint64 repositoryID = 0;
    QString name;
    QString fullName;
    QString userDescription;
    QUrl cloneURL;
    QUrl htmlURL;
    QString sshURL;
    QDateTime pushedDate;
    QDateTime creationDate;
    QDateTime updatedDate;
    qint64 forks = 0;
    qint64 watchers = 0;
    bool isForked = false;
    bool isPrivate = false;
    std::optional<GitHubAPIAccount> owner;
    std::shared_ptr<const GitHubAPIRepository> parent;

    // The owners a page's repositories name, each decoded once by its ID: every repository of an
    // organisation's page names that organisation again.
    using PageOwners = QHash<qint64, std::optional<GitHubAPIAccount>>;

    // None without an ID and a name.
    static std::optional<GitHubAPIRepository> fromJSON(const QJsonObject& object);
    static std::optional<GitHubAPIRepository> fromJSON(const QJsonObject& object, PageOwners& owners);
};
