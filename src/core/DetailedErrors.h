#pragma once

#include "Error.h"

#include <QList>
#include <optional>

// The several errors one error carries under ErrorDetailedErrorsKey.
class DetailedErrors {
public:
    // Absent when the value is missing or not a list of errors.
    static std::optional<QList<ErrorPtr>> detailedErrors(const Error& error);
    // The codes of detailedErrors, in order; absent when there are none.
    static std::optional<QList<int>> detailedErrorCodes(const Error& error);
};
