/*
 * Accepts any value by default and builds the error for refusing subclasses, with the message set
 * on the validator coming first.
 */
#include "VLUserInputValidator.h"

#include "VLAppErrors.h"

bool VLUserInputValidator::validate(ErrorPtr*)
{
    return true;
}

ErrorPtr VLUserInputValidator::makeValidationErrorWithMessage(const QString& message) const
{
    if (m_skipsValidationError)
        return nullptr;
    return VLAppErrors::appValidationErrorWithMessage(m_errorMessage.value_or(message));
}
