#pragma once

#include "GitLabAPIGroup.h"
#include "GitLabAPIUser.h"
#include "JSONReader.h"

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

    // The owners a page's projects name, each decoded once by its text: every project of a group's
    // page names that group again, in the same words.
    struct PageOwners {
        QHash<QByteArray, std::optional<GitLabAPIUser>> users;
        QHash<QByteArray, std::optional<GitLabAPIGroup>> groups;
    };

    // The project the reader stands at, read past; none without an ID and a path, or for a value
    // that is no object.
    static std::optional<GitLabAPIProject> fromJSON(JSONReader& reader, PageOwners& owners);
    // An answer of one project; none when it is no project, or no JSON.
    static std::optional<GitLabAPIProject> fromJSON(QByteArrayView answer);
    // An answer of a page of projects, read from its text without a document (a page holds a
    // hundred); none when it is no array, or no JSON. Entries that are no project are left out.
    static std::optional<QList<GitLabAPIProject>> listFromJSON(QByteArrayView answer);
};
