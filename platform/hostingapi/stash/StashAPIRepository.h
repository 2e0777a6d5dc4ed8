#pragma once

#include "StashAPIUser.h"

#include <memory>

// A repository as a server describes it: its owner is its project, or for a personal project the
// project's user; a fork names its origin.
struct StashAPIRepository {
    qint64 repositoryID = 0;
    QString slug;
    QString name;
    QUrl httpURL;
    QString sshURL;
    QUrl htmlURL;
    bool isPublic = false;
    std::optional<StashAPIUser> owner;
    std::shared_ptr<const StashAPIRepository> origin;

    bool isForked() const { return origin != nullptr; }
    QUrl forkURL() const { return origin ? origin->htmlURL : QUrl(); }
    // None without an ID and a slug.
    static std::optional<StashAPIRepository> fromJSON(const QJsonObject& object);
};
