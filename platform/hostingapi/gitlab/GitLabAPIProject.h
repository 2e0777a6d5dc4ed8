#pragma once

#include "GitLabAPIGroup.h"
#include "GitLabAPIUser.h"

#include <QDateTime>
#include <QHash>
#include <memory>

// A project. Its name is the path in its URLs; its title the name people read.
struct GitLabAPIProject {
    enum class Visibility { Unknown, Private, Internal, Public };

    qint64 projectID = 0;
    QString name;
    QString title;
    QString pathWithNamespace;
    QString userDescription;
    Visibility visibility = Visibility::Unknown;
    bool isPublic = false;
    // As the service wrote them: a sync stores their text and makes no URL of them.
    QString webURLString;
    QString httpURLString;
    QString sshURL;
    QDateTime creationDate;
    QDateTime lastActivityDate;
    qint64 forks = 0;
    qint64 stars = 0;
    // The user of a personal project; a group's project has a group instead.
    std::optional<GitLabAPIUser> owner;
    std::optional<GitLabAPIGroup> group;
    std::shared_ptr<const GitLabAPIProject> parent;

    // The owners a page's projects name, each decoded once by its ID: every project of a group's
    // page names that group again.
    struct PageOwners {
        QHash<qint64, std::optional<GitLabAPIUser>> users;
        QHash<qint64, std::optional<GitLabAPIGroup>> groups;
    };

    // None without an ID and a path.
    static std::optional<GitLabAPIProject> fromJSON(const QJsonObject& object);
    static std::optional<GitLabAPIProject> fromJSON(const QJsonObject& object, PageOwners& owners);
};
