#include "VLGitUpdateTagsOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitKeptRefListing.h"
#include "VLGitKeptRefListings.h"
#include "VLGitRepository.h"
#include "VLGitTagsUpdater.h"
#include "ZODivTagCommands.h"

VLGitUpdateTagsOperation::VLGitUpdateTagsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Update Tags"),
                                .type = VLGitRepositoryOperationType::Tags,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupTags)}})
{
}

std::shared_ptr<VLGitUpdateTagsOperation> VLGitUpdateTagsOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, std::shared_ptr<VLGitKeptRefListing> keptListing)
{
    auto operation = std::make_shared<VLGitUpdateTagsOperation>(std::move(managedObjectContext), repository);
    operation->m_keptListing = std::move(keptListing);
    return operation;
}

void VLGitUpdateTagsOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTime();
    // Taken before git lists: a write of the records from now on keeps nothing of this reload.
    const quint64 generation = m_keptListing ? m_keptListing->generation() : 0;
    beginDetailedProgressStep(QStringLiteral("Loading tags"));
    ErrorPtr error;
    const std::optional<QList<ZODivTag>> gitTags = ZODivTagCommands::allTags(gitRepository(), &error);
    endDetailedProgressStep();
    if (!gitTags) {
        finishWithError(error);
        return;
    }
    appendProgressOutput(QStringLiteral("Loaded %1 Git tags").arg(gitTags->size()));

    QByteArray listing;
    std::optional<QSet<QString>> changedRefNames;
    if (m_keptListing) {
        listing = VLGitTagsUpdater::keptListing(*gitTags);
        changedRefNames = m_keptListing->changedRefNames(listing);
        if (changedRefNames && changedRefNames->isEmpty()) {
            appendProgressOutput(QStringLiteral("Tags unchanged"));
            setChangeset({});
            finishRecordsUpdate(executionDate, nullptr);
            return;
        }
    }

    beginDetailedProgressStep(QStringLiteral("\nAccessing Managed Object Context"));
    error = saveRepositoryEdit([&](const std::shared_ptr<VLGitRepository>& repository, ManagedObjectContext&,
                                   VLUpdateChangeset& changeset, ErrorPtr* editError) {
        beginDetailedProgressStep(QStringLiteral("Updating tags"));
        VLGitTagsUpdater updater(repository, *gitTags);
        if (changedRefNames)
            updater.setChangedRefNames(*changedRefNames);
        const bool updated = updater.update(editError);
        changeset = updater.changeset();
        endDetailedProgressStep();
        return updated;
    });

    if (m_keptListing) {
        if (error)
            m_keptListing->drop();
        else
            m_keptListing->keep(std::move(listing), generation);
    }
    finishRecordsUpdate(executionDate, error);
}

bool VLGitUpdateTagsOperation::saveManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error)
{
    // This save writes what the listing says: it leaves the kept listings in place.
    const VLGitKeptRefListings::ReloadSaveScope scope;
    return VLGitRepositoryOperation::saveManagedObjectContext(context, error);
}
