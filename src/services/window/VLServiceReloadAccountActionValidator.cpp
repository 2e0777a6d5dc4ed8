#include "VLServiceReloadAccountActionValidator.h"

bool VLServiceReloadAccountActionValidator::validateBefore(ErrorPtr* error)
{
    return VLServiceAccountActionValidator::validateBefore(error) &&
           validateServiceAccountIsUserAccount(error);
}
