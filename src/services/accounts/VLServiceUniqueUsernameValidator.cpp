/*
 * Refuses a user name that another account on the same service already holds. The lookup is left
 * to the service, and the error is written only on refusal.
 */
#include "VLServiceUniqueUsernameValidator.h"

#include "VLService.h"
#include "VLServiceAccount.h"

#include <QCoreApplication>

VLServiceUniqueUsernameValidator::VLServiceUniqueUsernameValidator(
    std::shared_ptr<VLService> service, std::shared_ptr<VLServiceAccount> serviceAccount,
    const QString& username)
    : m_service(std::move(service))
    , m_serviceAccount(std::move(serviceAccount))
    , m_username(username)
{
}

bool VLServiceUniqueUsernameValidator::validate(ErrorPtr* error)
{
    // The order matters: the lookup gets the name alone and cannot tell the edited account from
    // another, so an unchanged name has to pass first. An empty name or a null service passes too.
    if (m_username.isEmpty() || (m_serviceAccount && m_serviceAccount->username() == m_username) ||
        !m_service || !m_service->existsServiceAccountWithUsername(m_username))
        return true;
    if (error)
        *error = makeValidationErrorWithMessage(QCoreApplication::translate(
            "VLServiceUniqueUsernameValidator", "An account with this username already exists"));
    return false;
}
