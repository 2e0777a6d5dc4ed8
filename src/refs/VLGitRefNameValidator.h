#pragma once

#include "VLUserInputValidator.h"

#include <QString>

// Whether a name the user typed can become the last part of a ref name: not empty, not beginning
// with "-" (it would read as an option) and accepted by git's ref-name rules.
class VLGitRefNameValidator : public VLUserInputValidator {
public:
    explicit VLGitRefNameValidator(QString refName);

    bool validate(ErrorPtr* error) override;

private:
    const QString m_refName;
};
