#pragma once

#include "Error.h"

#include <QString>
#include <optional>

// Base of action validators: validateBefore holds the checks that need no user input (menus and
// dialogues ask it to enable a command), validate all of them. A check answers true, or false with
// a validation error when an out-parameter is given.
class VLValidator {
public:
    virtual ~VLValidator() = default;

    virtual bool validateBefore(ErrorPtr* error);
    // Subclasses call the base first, so that the state checks always run before the input checks.
    virtual bool validate(ErrorPtr* error);

    // Application code 2, "Validation Error Occurred", with the message as failure reason.
    static ErrorPtr makeValidationErrorWithMessage(const std::optional<QString>& message);
};
