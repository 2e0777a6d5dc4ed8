#pragma once

#include "VLUserInputValidation.h"

#include <QString>
#include <optional>

// Base of the user-input validators. A validator that skips its error fails silently, which
// disables a submit button without a message (a required field still empty).
class VLUserInputValidator : public VLUserInputValidation {
public:
    bool validate(ErrorPtr* error) override;

    bool skipsValidationError() const { return m_skipsValidationError; }
    void setSkipsValidationError(bool skips) { m_skipsValidationError = skips; }
    // Replaces the validator's own message when set.
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const std::optional<QString>& message) { m_errorMessage = message; }

    // Null while the error is skipped.
    ErrorPtr makeValidationErrorWithMessage(const QString& message) const;

private:
    bool m_skipsValidationError = false;
    std::optional<QString> m_errorMessage;
};
