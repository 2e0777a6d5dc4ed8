/*
 * Refuses an authentication method that the given service does not support.
 */
#include "VLServiceAuthenticationMethodValidator.h"

#include "VLService.h"

#include <QCoreApplication>

VLServiceAuthenticationMethodValidator::VLServiceAuthenticationMethodValidator(
    std::shared_ptr<VLService> service, VLServiceAccountAuthenticationMethod method)
    : m_service(std::move(service))
    , m_method(method)
{
}

bool VLServiceAuthenticationMethodValidator::validate(ErrorPtr* error)
{
    // Without a service there is nothing to check against, and None passes without asking it. The
    // null test has to stay first because the last operand dereferences the service.
    if (!m_service || m_method == VLServiceAccountAuthenticationMethod::None ||
        m_service->isSupportedAuthenticationMethod(m_method))
        return true;
    setError(error, makeValidationErrorWithMessage(QCoreApplication::translate(
                        "VLServiceAuthenticationMethodValidator",
                        "Authentication method is no longer supported by the service.")));
    return false;
}
