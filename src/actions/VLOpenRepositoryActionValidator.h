/*
 * Declares a validator that holds one repository for its whole life.
 */
#pragma once

#include "VLActionValidator.h"

#include <memory>

class VLGitRepository;

// Opening a repository needs one.
class VLOpenRepositoryActionValidator : public VLActionValidator {
public:
    explicit VLOpenRepositoryActionValidator(const std::shared_ptr<VLGitRepository>& repository);

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    bool validateBefore(ErrorPtr* error) override;

private:
    // May be null: the constructor accepts that, and validateBefore reports it.
    const std::shared_ptr<VLGitRepository> m_repository;
};
