/*
 * Lets a stash of all changes go ahead after the general checks pass and no command is in progress
 * that the stash would end. The name of such a command decides the result and also fills the error
 * message.
 */
#include "VLGitSaveStashActionValidator.h"

#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"

#include <QCoreApplication>

bool VLGitSaveStashActionValidator::validateBefore(ErrorPtr* error)
{
    // Before the first commit git has nothing to stash against, and it cannot stash an index holding
    // conflicts ("needs merge").
    if (!VLGitActionValidator::validateBefore(error) || !validateWorkingCopy(error) ||
        !validateRepositoryIsNotEmpty(error) || !validateWorkingCopyHasNoUnresolvedConflicts(error))
        return false;
    // Reached with conflicts already ruled out, so this catches a merge, cherry-pick or revert
    // whose conflicts are resolved but which is not committed yet.
    const QString command = commandEndedByStash(*repository());
    if (command.isEmpty())
        return true;
    // Callers may pass null to learn just the result. One arg call fills both %1 places, so a
    // revert is named twice.
    if (error)
        *error = makeValidationErrorWithMessage(
            QCoreApplication::translate(
                "VLGitSaveStashActionValidator",
                "A stash cannot hold a %1 in progress: git would end it and keep only "
                "its changes. Commit the %1 or abort it first.")
                .arg(command));
    return false;
}

QString VLGitSaveStashActionValidator::commandEndedByStash(const VLGitRepository& repository)
{
    // No merge status counts as mode None and so ends in the default case, whose empty string
    // means that nothing stands in the way.
    const auto& mergeStatus = repository.workingTree().mergeStatus();
    switch (mergeStatus ? mergeStatus->mergeMode() : VLGitMergeMode::None) {
    case VLGitMergeMode::VLGitMergeModeMerge:
        return QStringLiteral("merge");
    case VLGitMergeMode::VLGitMergeModeCherryPick:
        return QStringLiteral("cherry-pick");
    case VLGitMergeMode::VLGitMergeModeRevert:
        return QStringLiteral("revert");
    default:
        return {};
    }
}
