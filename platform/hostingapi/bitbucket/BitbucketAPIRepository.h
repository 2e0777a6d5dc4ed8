#pragma once

#include "BitbucketAPIUser.h"

#include <QDateTime>
#include <memory>

// A repository as the service describes it; a fork names its parent.
struct BitbucketAPIRepository {
    QString repositoryID;
    QString name;
    QString slug;
    QString fullName;
    QString userDescription;
    QUrl httpURL;
    QString sshURL;
    QUrl htmlURL;
    QDateTime creationDate;
    QDateTime updatedDate;
    bool isPrivate = false;
    std::optional<BitbucketAPIUser> owner;
    std::shared_ptr<const BitbucketAPIRepository> parent;

    bool isForked() const { return parent != nullptr; }
    QUrl forkURL() const { return parent ? parent->htmlURL : QUrl(); }
    // None without a UUID and a name.
    static std::optional<BitbucketAPIRepository> fromJSON(const QJsonObject& object);
};
