#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

// A repository of an account as the service describes it: Git or Subversion.
struct BeanstalkAPIRepository {
    qint64 repositoryID = 0;
    QString name;
    QString title;
    bool isSubversion = false;
    // Git: the https and the SSH address; Subversion: its one address in `sshURL`.
    QUrl httpURL;
    QString sshURL;
    QDateTime creationDate;
    QDateTime updatedDate;

    // {"repository": {…}}; none without an ID and a name.
    static std::optional<BeanstalkAPIRepository> fromJSON(const QJsonObject& object);
};
