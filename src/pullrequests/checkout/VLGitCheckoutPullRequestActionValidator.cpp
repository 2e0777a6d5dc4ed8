#include "VLGitCheckoutPullRequestActionValidator.h"

#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "VLServicePullRequest.h"
#include "VLGitRemoteBranch.h"
#include "VLServicePullRequestBranch.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLGitCheckoutPullRequestActionValidator", source);
}

} // namespace

VLGitCheckoutPullRequestActionValidator::VLGitCheckoutPullRequestActionValidator(
    std::shared_ptr<VLServicePullRequest> pullRequest, const std::shared_ptr<VLGitRepository>& repository)
    : VLGitActionValidator(repository)
    , m_pullRequest(std::move(pullRequest))
{
}

bool VLGitCheckoutPullRequestActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateWorkingCopy(error) ||
        !validateWorkingCopyIsNotUpdating(error))
        return false;
    const auto head = m_pullRequest ? m_pullRequest->branch() : nullptr;
    const auto fail = [&](const QString& message) {
        if (error)
            *error = makeValidationErrorWithMessage(message);
        return false;
    };
    // A fork's head is fetched from the fork itself; the repository's own head branch comes from a
    // local branch of its name or from the remote branch, and without either there is nothing to
    // check out.
    if (head && m_pullRequest && !m_pullRequest->isForkedRepository() &&
        !repository()->branchForRefName(head->refName()) && !head->remoteBranchInRepository(*repository()))
        return fail(text("The branch \u201c%1\u201d of the pull request is not among the remote branches "
                         "here. Fetch the remote and try again.")
                        .arg(head->refName()));
    const auto tracking =
        head ? head->localBranchThatTracksCorrectRemoteBranchInRepository(*repository()) : nullptr;
    if (!tracking)
        return true;
    if (tracking->ahead() != 0)
        return fail(text("Branch contains unpushed commits."));
    const auto headBranch = repository()->headBranch();
    if (headBranch && headBranch->refName() == tracking->refName() &&
        tracking->commitHash() == head->commitHash())
        return fail(text("Branch is already HEAD."));
    return true;
}

bool VLGitCheckoutPullRequestActionValidator::validate(ErrorPtr* error)
{
    if (!VLGitActionValidator::validate(error))
        return false;
    if (m_pullRequest)
        return true;
    if (error)
        *error = makeValidationErrorWithMessage(text("No pull request given"));
    return false;
}
