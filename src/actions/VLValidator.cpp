/*
 * Passes by default, runs the state checks as part of the full validation, and builds the error
 * that a refusing check hands out.
 */
#include "VLValidator.h"

#include "VLAppErrors.h"

#include <QCoreApplication>

bool VLValidator::validateBefore(ErrorPtr*)
{
    return true;
}

bool VLValidator::validate(ErrorPtr* error)
{
    // The call is virtual, so the checks of a subclass that overrides just validateBefore run here
    // too.
    return validateBefore(error);
}

ErrorPtr VLValidator::makeValidationErrorWithMessage(const std::optional<QString>& message)
{
    const QString reason =
        message ? *message : QCoreApplication::translate("VLValidator", "No validation error message given");
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationValidationError,
        {{QString::fromLatin1(ErrorDescriptionKey),
          QCoreApplication::translate("VLValidator", "Validation Error Occurred")},
         {QString::fromLatin1(ErrorFailureReasonKey), reason}});
}
