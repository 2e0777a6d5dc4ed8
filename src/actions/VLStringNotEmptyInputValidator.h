#pragma once

#include "VLUserInputValidator.h"

#include <memory>

// The value has a visible character once white space and line ends are trimmed.
class VLStringNotEmptyInputValidator : public VLUserInputValidator {
public:
    explicit VLStringNotEmptyInputValidator(const QString& value)
        : m_value(value)
    {
    }
    static std::shared_ptr<VLStringNotEmptyInputValidator> validatorWithValue(const QString& value);

    const QString& value() const { return m_value; }
    bool validate(ErrorPtr* error) override;

private:
    const QString m_value;
};
