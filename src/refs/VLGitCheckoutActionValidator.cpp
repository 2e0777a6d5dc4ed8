/*
 * Decides whether the working copy may move to a revision, in checks that stop at the first
 * refusal and describe it in the error. validateBefore() covers the repository's state and, once a
 * revision is set, its relation to HEAD; validate() also demands a revision and looks for the
 * branch in other worktrees. That last check can be called by itself.
 */
#include "VLGitCheckoutActionValidator.h"

#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "VLGitSaveStashActionValidator.h"
#include "ZODivRepository.h"

#include <QFileInfo>

bool VLGitCheckoutActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateWorkingCopy(error) ||
        !validateWorkingCopyIsNotUpdating(error) || !validateWorkingCopyHasNoUnresolvedConflicts(error))
        return false;
    // Its changes would go along to the other revision, or onto the stash, which ends the command.
    if (const QString command = VLGitSaveStashActionValidator::commandEndedByStash(*repository());
        !command.isEmpty()) {
        // The single arg() fills both places marked %1: for a command called "merge" the text
        // reads "during a merge: commit the merge or abort it first."
        if (error)
            *error = makeValidationErrorWithMessage(
                QCoreApplication::translate("VLGitCheckoutActionValidator",
                                            "Nothing can be checked out during a %1: commit the %1 or abort "
                                            "it first.")
                    .arg(command));
        return false;
    }
    // With no revision chosen yet, the state of the working copy alone decides; validate() is what
    // turns an empty revision into an error.
    if (revision.isEmpty())
        return true;
    return validateRefNameIsNotHEADRefName(revision, error) &&
           validateRevisionIsNotHEADRevision(revision, error);
}

bool VLGitCheckoutActionValidator::validate(ErrorPtr* error)
{
    if (!validateBefore(error))
        return false;
    if (revision.isEmpty()) {
        if (error)
            *error = makeValidationErrorWithMessage(QStringLiteral("No revision given"));
        return false;
    }
    return validateBranchIsNotCheckedOutElsewhere(error);
}

bool VLGitCheckoutActionValidator::validateBranchIsNotCheckedOutElsewhere(ErrorPtr* error) const
{
    const auto branch = repository()->branchForRefName(revision);
    // Only a branch record can be held by another worktree, so a tag, a commit hash or a detached
    // HEAD passes.
    if (!branch || branch->isDetached())
        return true;
    const std::optional<QString> worktree =
        repository()->gitRepository().otherWorktreePathWithBranch(branch->fullRefName());
    if (!worktree)
        return true;
    // The refusal stands without an error to fill; only the folder test and the message are
    // skipped.
    if (!error)
        return false;
    // A worktree whose folder was deleted cannot be opened; git holds its branch until it is pruned.
    if (!QFileInfo(*worktree).isDir())
        *error = makeValidationErrorWithMessage(
            QStringLiteral("\u201c%1\u201d is checked out in the worktree at \u201c%2\u201d, whose folder is "
                           "gone: git keeps the branch for it until that worktree is pruned. Run "
                           "\u201cgit worktree prune\u201d in a terminal, then check the branch out again.")
                .arg(branch->refName(), pathBreakingAtSeparators(*worktree)));
    else
        *error = makeValidationErrorWithMessage(
            QStringLiteral("\u201c%1\u201d is checked out in the worktree at \u201c%2\u201d, and a branch "
                           "can be checked out in one worktree at a time. Open that worktree to work "
                           "on the branch there, or check out its commit instead.")
                .arg(branch->refName(), pathBreakingAtSeparators(*worktree)));
    return false;
}
