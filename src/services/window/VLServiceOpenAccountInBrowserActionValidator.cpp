#include "VLServiceOpenAccountInBrowserActionValidator.h"

#include "VLServiceAccount.h"
#include "VLServiceAccountUpdater.h"

#include <QCoreApplication>

bool VLServiceOpenAccountInBrowserActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLServiceAccountActionValidator::validateBefore(error))
        return false;
    if (VLServiceAccountUpdater::isValidWebURL(serviceAccount()->webURL()))
        return true;
    setError(error, makeValidationErrorWithMessage(QCoreApplication::translate(
                        "VLServiceOpenAccountInBrowserActionValidator", "No valid web URL given")));
    return false;
}
