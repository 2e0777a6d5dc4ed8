#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// One SSH public key of a user, as the service describes it.
struct BeanstalkAPIPublicKey {
    qint64 publicKeyID = 0;
    QString name;
    QString content;
    QDateTime creationDate;

    // {"public_key": {…}}; none without an ID or a key text.
    static std::optional<BeanstalkAPIPublicKey> fromJSON(const QJsonObject& object);
};
