/*
 * Reads the submodule list from git first, then brings the records into line with it in one
 * repository edit. Within that edit the updater creates and destroys records before each remaining
 * submodule is linked to the repository record of its own folder. An error from reading the list
 * ends the operation before any record is touched.
 */
#include "VLGitUpdateSubmodulesOperation.h"

#include "KDURLAdditions.h"
#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryUpdater.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmodulesUpdater.h"
#include "ZODivSubmoduleCommands.h"

namespace {

// The record of the submodule's own folder, found or made, and refreshed from its folder.
void linkSubmoduleRepository(VLGitSubmodule& submodule, const std::shared_ptr<VLGitRepository>& superproject,
                             ManagedObjectContext& context)
{
    // Without a usable folder URL there is nothing to look up, so the existing link stays as it
    // is.
    const QUrl fileURL = normalizedRepositoryURL(submodule.absoluteFileURL());
    if (fileURL.isEmpty())
        return;
    std::shared_ptr<VLGitRepository> own = submodule.submoduleRepository();
    if (!own) {
        // Looking for a record of the same folder first avoids a second one when that repository
        // is already known.
        own = VLGitRepository::fetchRepositoryWithFileURL(fileURL, context, nullptr);
        if (!own)
            own = VLGitRepository::repositoryWithFileURL(fileURL, context);
        submodule.setSubmoduleRepository(own);
    }
    // A parent set earlier is kept, even if it is another repository.
    if (!own->parentRepository())
        own->setParentRepository(superproject);
    // The folder is checked on every run, so a link to a folder that has stopped being a
    // repository is kept but marked invalid.
    if (VLGitRepository::validateGitRepositoryAtURL(fileURL, false, nullptr))
        VLGitRepositoryUpdater(own, ZODivRepository::repositoryWithPath(fileURL.toLocalFile()))
            .update(nullptr);
    else
        own->setValid(false);
}

} // namespace

VLGitUpdateSubmodulesOperation::VLGitUpdateSubmodulesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Update Submodules"),
                                .type = VLGitRepositoryOperationType::Submodules,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupSubmodules)}})
{
}

void VLGitUpdateSubmodulesOperation::execute()
{
    // Taken before git is asked, so the date handed on at the end is that of the start, not of the
    // save.
    const QDateTime executionDate = QDateTime::currentDateTime();
    beginDetailedProgressStep(QStringLiteral("Loading submodules"));
    ErrorPtr error;
    const std::optional<QList<ZODivSubmodule>> gitSubmodules =
        ZODivSubmoduleCommands::allSubmodules(gitRepository(), &error);
    endDetailedProgressStep();
    if (!gitSubmodules) {
        finishWithError(error);
        return;
    }
    appendProgressOutput(QStringLiteral("Loaded %1 Git submodules").arg(gitSubmodules->size()));

    beginDetailedProgressStep(QStringLiteral("Accessing Managed Object Context"));
    error = saveRepositoryEdit([&](const std::shared_ptr<VLGitRepository>& repository,
                                   ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr*) {
        beginDetailedProgressStep(QStringLiteral("Updating submodules"));
        VLGitSubmodulesUpdater updater(repository, *gitSubmodules);
        updater.update();
        // Copied before the linking below, so it holds what the updater recorded and not the
        // changes made to the submodules' own repository records.
        changeset = updater.changeset();
        // The list is read after the update, so records just created are linked too.
        for (const auto& submodule : repository->allSubmodules()) {
            beginDetailedProgressStep(
                QStringLiteral("Validating submodule repository '%1'").arg(submodule->name()));
            linkSubmoduleRepository(*submodule, repository, context);
        }
        endDetailedProgressStep();
        return true;
    });
    finishRecordsUpdate(executionDate, error);
}
