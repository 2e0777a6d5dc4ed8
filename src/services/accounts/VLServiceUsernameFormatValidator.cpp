/*
 * Refuses a user name that contains "@" and lets everything else through, so it does not replace a
 * check that a name was entered.
 */
#include "VLServiceUsernameFormatValidator.h"

#include "VLService.h"

#include <QCoreApplication>

VLServiceUsernameFormatValidator::VLServiceUsernameFormatValidator(std::shared_ptr<VLService> service,
                                                                   std::optional<QString> username)
    : m_service(std::move(service))
    , m_username(std::move(username))
{
}

bool VLServiceUsernameFormatValidator::validate(ErrorPtr* error)
{
    // The tests run left to right, so the name is dereferenced only once it is known to be set.
    // "jdoe" passes, as does an empty name; "jdoe@mail" fails.
    if (!m_service || !m_username || !m_username->contains(QLatin1Char('@')))
        return true;
    setError(error, makeValidationErrorWithMessage(QCoreApplication::translate(
                        "VLServiceUsernameFormatValidator", "This GitHub username is not valid.")));
    return false;
}
