/*
 * Reads git's stash list and matches the stash records to it in one repository edit. Unlike the
 * kept-ref reloads it compares no earlier listing, so each run on a repository that is not bare
 * goes through the updater. Git is read before the edit is opened, and a failed read ends the
 * operation without touching the records.
 */
#include "VLGitUpdateStashesOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "VLGitStashesUpdater.h"
#include "ZODivStashCommands.h"

VLGitUpdateStashesOperation::VLGitUpdateStashesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Update Stashes"),
                                .type = VLGitRepositoryOperationType::Stashes,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupStashes)}})
{
}

std::shared_ptr<VLGitUpdateStashesOperation> VLGitUpdateStashesOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitUpdateStashesOperation>(std::move(managedObjectContext), repository);
}

void VLGitUpdateStashesOperation::execute()
{
    if (gitRepository().isBare())
        return;
    // Taken before git is asked, so the date is never later than the listing it stands for.
    const QDateTime executionDate = QDateTime::currentDateTime();
    beginDetailedProgressStep(QStringLiteral("Loading stashes"));
    ErrorPtr error;
    const std::optional<QList<ZODivStash>> gitStashes =
        ZODivStashCommands::allStashes(gitRepository(), &error);
    endDetailedProgressStep();
    // Only a missing list is an error. An empty one logs "Loaded 0 Git stashes" and still goes
    // through the update.
    if (!gitStashes) {
        finishWithError(error);
        return;
    }
    appendProgressOutput(QStringLiteral("Loaded %1 Git stashes").arg(gitStashes->size()));

    beginDetailedProgressStep(QStringLiteral("Accessing Managed Object Context"));
    // A failed save announces nothing: the records did not change.
    error = saveRepositoryEdit([&](const std::shared_ptr<VLGitRepository>& repository, ManagedObjectContext&,
                                   VLUpdateChangeset& changeset, ErrorPtr*) {
        // Runs inside the edit, using the repository handed in by it. The changeset is read after
        // update, which is what fills it.
        beginDetailedProgressStep(QStringLiteral("Updating stashes"));
        VLGitStashesUpdater updater(repository, *gitStashes);
        updater.update();
        changeset = updater.changeset();
        endDetailedProgressStep();
        // The updater reports no failure of its own, so the edit is always accepted here and an
        // error can come only from saveRepositoryEdit.
        return true;
    });

    // Reached after success and failure alike; a null error means the records were saved.
    finishRecordsUpdate(executionDate, error);
}
