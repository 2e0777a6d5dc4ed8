#pragma once

#include "VLGitActionValidator.h"

// Whether a branch can be created: not from an orphaned branch, with a start revision, and a name
// that is a valid ref name that no branch has and that no branch uses as a folder ("a" beside "a/b").
class VLGitCreateBranchActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    QString refName;
    QString startingRevision;

    bool validateBefore(ErrorPtr* error) override;
    bool validate(ErrorPtr* error) override;
};
