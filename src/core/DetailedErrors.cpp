/*
 * Reads the errors nested inside another error, either as they are or reduced to their codes.
 */
#include "DetailedErrors.h"

std::optional<QList<ErrorPtr>> DetailedErrors::detailedErrors(const Error& error)
{
    return error.detailedErrors();
}

std::optional<QList<int>> DetailedErrors::detailedErrorCodes(const Error& error)
{
    const std::optional<QList<ErrorPtr>> errors = error.detailedErrors();
    if (!errors)
        return std::nullopt;
    QList<int> codes;
    codes.reserve(errors->size());
    for (const ErrorPtr& detailed : *errors) {
        // Null entries are skipped, so there can be fewer codes than errors.
        if (detailed)
            codes.append(detailed->code());
    }
    return codes;
}
