#pragma once

#include "VLActionSenderValidator.h"

#include <memory>

class VLGitRepository;

// Sender validator of one repository's commands; the subclasses of each area register theirs.
class VLGitActionSenderValidator : public VLActionSenderValidator {
public:
    explicit VLGitActionSenderValidator(const std::shared_ptr<VLGitRepository>& repository);

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }

private:
    const std::shared_ptr<VLGitRepository> m_repository;
};
