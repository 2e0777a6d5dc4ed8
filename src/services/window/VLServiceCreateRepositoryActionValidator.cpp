#include "VLServiceCreateRepositoryActionValidator.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLValidator.h"

#include <QCoreApplication>

bool VLServiceCreateRepositoryActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLServiceAccountActionValidator::validateBefore(error) || !validateServiceAccount(error) ||
        !validateServiceAccountIsNotOffline(error))
        return false;
    const auto service = serviceAccount()->service();
    if (service && service->type() != VLServiceType::Custom)
        return true;
    setError(error, VLValidator::makeValidationErrorWithMessage(QCoreApplication::translate(
                        "VLServiceCreateRepositoryActionValidator",
                        "Repositories cannot be created on a custom Git server.")));
    return false;
}
