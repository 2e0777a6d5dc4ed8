#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// One program of gpgconf's check: "gpg", "gpg-agent", "pinentry"…
struct VLGPGProgramDescription {
    QString name;
    QString programDescription;
    QString path;
    bool isAvailable = false;
    bool isConfigOK = false;

    // "name", "description", "path" (empty when missing), "available", "configOK".
    QVariantMap dictionaryRepresentation() const;
    // The lines of `gpgconf --check-programs`: name:description:path:available:config-ok, with
    // gpgconf's percent escapes undone.
    static QList<VLGPGProgramDescription> programDescriptionsWithOutput(const QByteArray& output);
};
