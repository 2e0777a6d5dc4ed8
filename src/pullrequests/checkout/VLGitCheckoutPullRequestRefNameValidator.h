#pragma once

#include "VLUserInputValidator.h"

#include <QString>
#include <optional>

// Whether a typed name can be the local branch a pull request is checked out as: given, not
// beginning with "-" and a branch name git accepts.
class VLGitCheckoutPullRequestRefNameValidator : public VLUserInputValidator {
public:
    const std::optional<QString>& refName() const { return m_refName; }
    void setRefName(const std::optional<QString>& refName) { m_refName = refName; }

    bool validate(ErrorPtr* error) override;

private:
    std::optional<QString> m_refName;
};
