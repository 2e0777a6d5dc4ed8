#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// One SSH public key of the user, as the service lists it.
struct GitHubAPIPublicKey {
    qint64 identifier = 0;
    QString title;
    QString key;
    QDateTime creationDate;

    // None without an ID or a key.
    static std::optional<GitHubAPIPublicKey> fromJSON(const QJsonObject& object);
};
