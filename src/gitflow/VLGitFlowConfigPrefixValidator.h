#pragma once

#include "VLUserInputValidator.h"

// Whether a prefix can begin a branch name: the prefix and "test", joined as path components, must
// be a valid ref name.
class VLGitFlowConfigPrefixValidator : public VLUserInputValidator {
public:
    explicit VLGitFlowConfigPrefixValidator(QString prefix);

    bool validate(ErrorPtr* error) override;

private:
    const QString m_prefix;
};
