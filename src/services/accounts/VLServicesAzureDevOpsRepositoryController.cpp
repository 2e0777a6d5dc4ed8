#include "VLServicesAzureDevOpsRepositoryController.h"

#include "VLServiceAccount.h"

bool VLServicesAzureDevOpsRepositoryController::validate(ErrorPtr* error)
{
    const QString name = sanitizedRepositoryName();
    if (!selectedOwner() || !validateStringNotEmpty(name))
        return false;
    // The service names its own rules; only the two names of folders themselves are refused here.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return validateRepositoryNameFormat(name, error);
    return validateUniqueRepositoryName(name, error);
}

QList<std::shared_ptr<VLServiceAccount>> VLServicesAzureDevOpsRepositoryController::makeOwners() const
{
    return sortedByUsername(baseAccount()->allOrganizations());
}
