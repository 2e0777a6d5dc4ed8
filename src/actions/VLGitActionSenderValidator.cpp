/*
 * Shares ownership of one repository and asserts that a repository was given.
 */
#include "VLGitActionSenderValidator.h"

#include "Assert.h"

VLGitActionSenderValidator::VLGitActionSenderValidator(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
}
