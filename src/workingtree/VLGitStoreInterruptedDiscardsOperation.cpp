/*
 * Moves the records of interrupted discards onto the stash list and reports the outcome as an
 * error, even when each one was stored. execute() counts the records it stores and then ends in
 * one of three ways. It is silent when nothing was stored and nothing failed, gives the plain
 * error when only a failure came up, and otherwise gives DiscardInterrupted with the stash
 * positions.
 */
#include "VLGitStoreInterruptedDiscardsOperation.h"

#include "Error.h"
#include "VLGitDiscardSafeguard.h"
#include "ZODivDiscardSafeguard.h"
#include "ZODivError.h"

VLGitStoreInterruptedDiscardsOperation::VLGitStoreInterruptedDiscardsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString gitDirectoryPath)
    : VLGitRepositoryOperation(
          std::move(managedObjectContext), repository,
          {.title = QStringLiteral("Keep Interrupted Discards"),
           .type = VLGitRepositoryOperationType::WorkingTree,
           .isWriteOperation = true,
           .groups = defaultGroups() + QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree)}})
    , m_gitDirectoryPath(std::move(gitDirectoryPath))
{
}

void VLGitStoreInterruptedDiscardsOperation::execute()
{
    int stored = 0;
    ErrorPtr error;
    for (const QString& recordPath : ZODivDiscardSafeguard::recordPathsIn(m_gitDirectoryPath)) {
        // Not counted either, so held records alone let the operation end silently.
        if (VLGitDiscardSafeguard::isHeld(recordPath))
            continue;
        // False without an error is no failure, and the next record is tried; an error stops the
        // loop before the later records.
        if (ZODivDiscardSafeguard::storeOnStashList(gitRepository(), recordPath, &error))
            ++stored;
        else if (error)
            break;
    }
    if (stored == 0) {
        if (error)
            finishWithError(error);
        return;
    }
    // Each new stash pushes the earlier ones down, so 3 stored discards are stash@{0} to
    // stash@{2}, the last one stored at the top.
    const QString where =
        stored == 1
            ? QStringLiteral("Velto ended while a discard could still be undone. The changes it discarded "
                             "are on the stash list as “%1” (stash@{0}): apply that stash to get them "
                             "back.")
                  .arg(ZODivDiscardSafeguard::stashMessage())
            : QStringLiteral("Velto ended while %1 discards could still be undone. The changes they "
                             "discarded are on the stash list as “%2” (stash@{0} to stash@{%3}, the "
                             "newest first): apply a stash to get its changes back.")
                  .arg(QString::number(stored), ZODivDiscardSafeguard::stashMessage(),
                       QString::number(stored - 1));
    // An error at this point came after at least one discard was stored, so the text tells of
    // both.
    const QString reason =
        error ? where + QStringLiteral(" Others could not be stored: %1").arg(error->localizedFailureReason())
              : where;
    finishWithError(Error::make(QString::fromLatin1(ZODivErrorDomain),
                                int(ZODivErrorCode::DiscardInterrupted),
                                {{QString::fromLatin1(ErrorFailureReasonKey), reason},
                                 {QString::fromLatin1(ZODivCommandErrorOutputErrorKey), reason}}));
}
