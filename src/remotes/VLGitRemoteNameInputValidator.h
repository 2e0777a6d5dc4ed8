#pragma once

#include "Error.h"

#include <QString>
#include <memory>

class VLGitRepository;

// A name typed for a new remote: not blank (refused without a message), one git takes for a remote
// and not taken by another remote of the repository (refused with the reason).
class VLGitRemoteNameInputValidator {
public:
    explicit VLGitRemoteNameInputValidator(std::shared_ptr<VLGitRepository> repository);

    QString remoteName;
    bool validate(ErrorPtr* error) const;

private:
    const std::shared_ptr<VLGitRepository> m_repository;
};
