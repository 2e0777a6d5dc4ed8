#include "VLServiceAccountActionValidator.h"

#include "VLServiceAccount.h"

#include <QCoreApplication>

namespace {

bool fail(ErrorPtr* error, const char* message)
{
    setError(error, VLValidator::makeValidationErrorWithMessage(
                        QCoreApplication::translate("VLServiceAccountActionValidator", message)));
    return false;
}

} // namespace

bool VLServiceAccountActionValidator::validateBefore(ErrorPtr* error)
{
    if (!m_serviceAccount)
        return fail(error, "No service account given");
    if (m_serviceAccount->isMarkedForDeletion())
        return fail(error, "Service account is being removed");
    return VLActionValidator::validateBefore(error);
}

bool VLServiceAccountActionValidator::validateServiceAccount(ErrorPtr* error) const
{
    return (m_serviceAccount && m_serviceAccount->isValid()) || fail(error, "Invalid service account");
}

bool VLServiceAccountActionValidator::validateServiceAccountIsNotOffline(ErrorPtr* error) const
{
    return (m_serviceAccount && !m_serviceAccount->isOffline()) || fail(error, "Service account is offline");
}

bool VLServiceAccountActionValidator::validateServiceAccountIsUserAccount(ErrorPtr* error) const
{
    return (m_serviceAccount && !m_serviceAccount->isOrganizationAccountType()) ||
           fail(error, "Service account is not a user account");
}
