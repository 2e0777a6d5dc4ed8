/*
 * Rejects text that is blank after trimming, with a translated message as the error.
 */
#include "VLStringNotEmptyInputValidator.h"

#include <QCoreApplication>

std::shared_ptr<VLStringNotEmptyInputValidator>
VLStringNotEmptyInputValidator::validatorWithValue(const QString& value)
{
    return std::make_shared<VLStringNotEmptyInputValidator>(value);
}

bool VLStringNotEmptyInputValidator::validate(ErrorPtr* error)
{
    // Only the test uses the trimmed text: " a " passes and value() keeps its spaces, while a lone
    // tab fails.
    if (!m_value.trimmed().isEmpty())
        return true;
    setError(error, makeValidationErrorWithMessage(QCoreApplication::translate(
                        "VLStringNotEmptyInputValidator", "String must not be empty")));
    return false;
}
