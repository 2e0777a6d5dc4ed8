#pragma once

#include "VLServiceAccountOperationInfo.h"

#include <QString>

// The same for one repository, named by owner and name.
struct VLServiceRepositoryOperationInfo : VLServiceAccountOperationInfo {
    VLServiceRepositoryOperationInfo(VLServiceAccountCredentials credentials, QString owner, QString name)
        : VLServiceAccountOperationInfo(std::move(credentials))
        , serviceRepositoryOwner(std::move(owner))
        , serviceRepositoryName(std::move(name))
    {
    }

    // Joined as they are: no trimming, no escaping.
    QString serviceRepositoryFullName() const
    {
        return serviceRepositoryOwner + QLatin1Char('/') + serviceRepositoryName;
    }

    QString serviceRepositoryOwner;
    QString serviceRepositoryName;
};
