#pragma once

#include "VLServiceEnumerations.h"

#include <QString>
#include <QVariantMap>

// A repository to create on a service: its name (the path or slug where a service tells them
// apart), a display title, a description and who may see it.
struct VLServiceRepositoryCreationInfo {
    QString name;
    QString title;
    QString userDescription;
    VLServiceRepositoryAccessType accessType = VLServiceRepositoryAccessType::Private;

    bool isPrivate() const { return accessType == VLServiceRepositoryAccessType::Private; }
    bool isPublic() const { return accessType == VLServiceRepositoryAccessType::Public; }
    // For the activity log: the texts that are set and the access type's name.
    QVariantMap dictionaryRepresentation() const;
};
