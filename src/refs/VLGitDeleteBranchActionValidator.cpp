/*
 * Decides whether a branch may be deleted, using two separate questions. validateBefore looks at
 * the branch record alone, while validateBranchIsNotCheckedOutElsewhere asks the git repository
 * about other worktrees and words its refusal by whether the worktree's folder still exists.
 */
#include "VLGitDeleteBranchActionValidator.h"

#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "ZODivRepository.h"

#include <QFileInfo>

namespace {

bool fail(ErrorPtr* error, const QString& message)
{
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(message);
    return false;
}

} // namespace

bool VLGitDeleteBranchActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error))
        return false;
    // The null check must come first, as the checks below dereference the branch. Detached is
    // tested before head so that it gets its own message.
    if (!branch)
        return fail(error, QStringLiteral("No branch given."));
    if (branch->isDetached())
        return fail(error, QStringLiteral("You cannot delete a detached HEAD branch."));
    return !branch->isHead() ||
           fail(error, QStringLiteral("You cannot delete the branch you are currently on."));
}

bool VLGitDeleteBranchActionValidator::validateBranchIsNotCheckedOutElsewhere(ErrorPtr* error) const
{
    // Answers only the worktree question: a missing or detached branch passes here, because
    // validateBefore is what refuses those.
    if (!branch || branch->isDetached())
        return true;
    const std::optional<QString> worktree =
        repository()->gitRepository().otherWorktreePathWithBranch(branch->fullRefName());
    if (!worktree)
        return true;
    // A worktree whose folder was deleted cannot be opened; git holds its branch until it is pruned.
    if (!QFileInfo(*worktree).isDir())
        return fail(
            error, QStringLiteral("\u201c%1\u201d is checked out in the worktree at \u201c%2\u201d, whose "
                                  "folder is gone: git keeps the branch for it until that worktree is "
                                  "pruned. Run \u201cgit worktree prune\u201d in a terminal, then delete the "
                                  "branch again.")
                       .arg(branch->refName(), pathBreakingAtSeparators(*worktree)));
    // Both values go into one arg call, which replaces the markers in a single pass. With chained
    // calls, a branch named fix%2 would have its own %2 replaced by the path.
    return fail(error,
                QStringLiteral("\u201c%1\u201d is checked out in the worktree at \u201c%2\u201d, and git "
                               "deletes no branch a worktree has checked out. Check out another branch "
                               "there first, or remove that worktree.")
                    .arg(branch->refName(), pathBreakingAtSeparators(*worktree)));
}
