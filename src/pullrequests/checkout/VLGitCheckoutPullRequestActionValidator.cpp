/*
 * Decides whether a pull request's head can be checked out, ending at the first obstacle.
 * validateBefore looks at the repository, then at whether a source for the head exists, then at a
 * local branch that already tracks it; validate only adds that a pull request was given. Both run
 * the base class's check first and write an error only where the caller passed a pointer for one.
 */
#include "VLGitCheckoutPullRequestActionValidator.h"

#include "VLGitBranch.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestForkSource.h"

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
    // The chain stops at the first failed check, so a later one cannot overwrite the error of an
    // earlier one.
    if (!VLGitActionValidator::validateBefore(error) || !validateWorkingCopy(error) ||
        !validateWorkingCopyIsNotUpdating(error))
        return false;
    // Without a pull request head stays null, the branch checks are skipped and the result is
    // true; validate is what rejects that case.
    const auto head = m_pullRequest ? m_pullRequest->branch() : nullptr;
    const auto fail = [&](const QString& message) {
        if (error)
            *error = makeValidationErrorWithMessage(message);
        return false;
    };
    // A fork's head is fetched from the fork itself; the repository's own head branch comes from a
    // local branch of its name, from the remote branch, or, once the branch left the server, from
    // the service's own ref of the pull request's head.
    if (head && !m_pullRequest->isForkedRepository() && !repository()->branchForRefName(head->refName()) &&
        !head->remoteBranchInRepository(*repository()) &&
        VLServicePullRequestForkSource::pullRequestHeadRefName(*m_pullRequest).isEmpty())
        return fail(VLServicePullRequestForkSource::headBranchGoneReason(*m_pullRequest));
    const auto tracking =
        head ? head->localBranchThatTracksCorrectRemoteBranchInRepository(*repository()) : nullptr;
    if (!tracking)
        return true;
    // Comes before the HEAD comparison: a branch that is both ahead and HEAD is reported for its
    // unpushed commits.
    if (tracking->ahead() != 0)
        return fail(text("Branch contains unpushed commits."));
    // Name and commit must both match. With HEAD on the tracking branch but at an older commit
    // than the head's, the checkout stays allowed. A tracking branch implies a head, so head needs
    // no null test here.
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
