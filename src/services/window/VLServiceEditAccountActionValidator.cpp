#include "VLServiceEditAccountActionValidator.h"

bool VLServiceEditAccountActionValidator::validateBefore(ErrorPtr* error)
{
    return VLServiceAccountActionValidator::validateBefore(error) &&
           validateServiceAccountIsUserAccount(error);
}
