#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// One SSH public key of the user, as the service lists it.
struct GitLabAPIPublicKey {
    qint64 identifier = 0;
    QString title;
    QString key;
    QDateTime creationDate;

    // None without an ID or a key.
    static std::optional<GitLabAPIPublicKey> fromJSON(const QJsonObject& object);
};
