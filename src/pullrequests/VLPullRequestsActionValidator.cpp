/*
 * Adds two things to the general repository validation: the pull request a command acts on, and
 * the demand for a remote that a hosting service knows. Derived validators call validateBefore for
 * the common conditions and isConfiguredAccount to judge the account.
 */
#include "VLPullRequestsActionValidator.h"

#include "Assert.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"

#include <QCoreApplication>

VLPullRequestsActionValidator::VLPullRequestsActionValidator(std::shared_ptr<VLServicePullRequest> servicePullRequest,
                                                             const std::shared_ptr<VLGitRepository>& repository)
    : VLGitActionValidator(repository)
    , m_servicePullRequest(std::move(servicePullRequest))
{
    VL_PARAMETER_ASSERT(m_servicePullRequest, "servicePullRequest");
    VL_PARAMETER_ASSERT(repository, "repository");
}

// The general validation goes first, and its error stands if it fails. After that one linked
// remote is enough, whichever it is. The error pointer may be null when the caller only wants the
// answer.
bool VLPullRequestsActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error))
        return false;
    for (const auto& remote : repository()->allRemotes())
        if (remote->serviceRepository())
            return true;
    if (error)
        *error = makeValidationErrorWithMessage(QCoreApplication::translate(
            "VLPullRequestsActionValidator", "No service repositories could be found for the remotes."));
    return false;
}

// The null test must stay first, since the other conditions are read from the account.
bool VLPullRequestsActionValidator::isConfiguredAccount(const std::shared_ptr<VLServiceAccount>& account)
{
    return account && !account->isDeleted() && account->isConfigured() && account->isValid() &&
           !account->isOffline();
}
