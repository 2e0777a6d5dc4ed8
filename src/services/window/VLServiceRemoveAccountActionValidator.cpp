#include "VLServiceRemoveAccountActionValidator.h"

bool VLServiceRemoveAccountActionValidator::validateBefore(ErrorPtr* error)
{
    return VLServiceAccountActionValidator::validateBefore(error) &&
           validateServiceAccountIsUserAccount(error);
}
