/*
 * Reloads tag records: all tags are read from git first, then VLGitTagsUpdater applies them to the
 * repository's record inside one saveRepositoryEdit call. The updater's changeset becomes that of
 * the edit. A failed read ends the operation early, while the outcome of the edit goes through
 * finishRecordsUpdate().
 */
#include "VLGitUpdateTagsOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "VLGitTagsUpdater.h"
#include "ZODivTagCommands.h"

std::shared_ptr<VLGitUpdateTagsOperation> VLGitUpdateTagsOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitUpdateTagsOperation>(std::move(managedObjectContext), repository);
}

QString VLGitUpdateTagsOperation::title() const
{
    return QStringLiteral("Update Tags");
}

VLGitRepositoryOperationType VLGitUpdateTagsOperation::type() const
{
    return VLGitRepositoryOperationType::Tags;
}

bool VLGitUpdateTagsOperation::isWriteOperation() const
{
    return true;
}

QStringList VLGitUpdateTagsOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupTags)};
}

void VLGitUpdateTagsOperation::execute()
{
    // Taken before git runs, so the start time given to finishRecordsUpdate() covers both the read
    // and the edit.
    const QDateTime executionDate = QDateTime::currentDateTime();
    beginDetailedProgressStep(QStringLiteral("Loading tags"));
    ErrorPtr error;
    const std::optional<QList<ZODivTag>> gitTags = ZODivTagCommands::allTags(gitRepository(), &error);
    endDetailedProgressStep();
    // A missing value is a git failure and leaves the records alone. An empty list means the
    // repository has no tags and must still reach the updater.
    if (!gitTags) {
        finishWithError(error);
        return;
    }
    appendProgressOutput(QStringLiteral("Loaded %1 Git tags").arg(gitTags->size()));

    beginDetailedProgressStep(QStringLiteral("\nAccessing Managed Object Context"));
    error = saveRepositoryEdit([&](const std::shared_ptr<VLGitRepository>& repository, ManagedObjectContext&,
                                   VLUpdateChangeset& changeset, ErrorPtr*) {
        beginDetailedProgressStep(QStringLiteral("Updating tags"));
        VLGitTagsUpdater updater(repository, *gitTags);
        updater.update();
        changeset = updater.changeset();
        endDetailedProgressStep();
        return true;
    });

    finishRecordsUpdate(executionDate, error);
}
