#include "VLGitUpdateBranchesOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitBranch.h"
#include "VLGitBranchTrackingsUpdater.h"
#include "VLGitBranchesUpdater.h"
#include "VLGitKeptRefListing.h"
#include "VLGitKeptRefListings.h"
#include "VLGitRepository.h"
#include "ZODivBranchCommands.h"

VLGitUpdateBranchesOperation::VLGitUpdateBranchesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Update Branches"),
                                .type = VLGitRepositoryOperationType::Branches,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches)}})
{
}

std::shared_ptr<VLGitUpdateBranchesOperation> VLGitUpdateBranchesOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, std::shared_ptr<VLGitKeptRefListing> keptListing)
{
    auto operation =
        std::make_shared<VLGitUpdateBranchesOperation>(std::move(managedObjectContext), repository);
    operation->m_keptListing = std::move(keptListing);
    return operation;
}

void VLGitUpdateBranchesOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTime();
    // Taken before git lists: a write of the records from now on keeps nothing of this reload.
    const quint64 generation = m_keptListing ? m_keptListing->generation() : 0;
    beginDetailedProgressStep(QStringLiteral("Loading branches"));
    ErrorPtr error;
    const std::optional<QList<ZODivBranch>> gitBranches =
        ZODivBranchCommands::allBranches(gitRepository(), &error);
    endDetailedProgressStep();
    if (!gitBranches) {
        finishWithError(error);
        return;
    }
    appendProgressOutput(QStringLiteral("Loaded %1 Git branches").arg(gitBranches->size()));

    QByteArray listing;
    std::optional<QSet<QString>> changedRefNames;
    if (m_keptListing) {
        listing = VLGitBranchesUpdater::keptListing(*gitBranches);
        changedRefNames = m_keptListing->changedRefNames(listing);
        if (changedRefNames && changedRefNames->isEmpty()) {
            appendProgressOutput(QStringLiteral("Branches unchanged"));
            setChangeset({});
            finishRecordsUpdate(executionDate, nullptr);
            return;
        }
    }

    beginDetailedProgressStep(QStringLiteral("\nAccessing Managed Object Context"));
    error = saveRepositoryEdit([&](const std::shared_ptr<VLGitRepository>& repository, ManagedObjectContext&,
                                   VLUpdateChangeset& changeset, ErrorPtr* editError) {
        beginDetailedProgressStep(QStringLiteral("Updating branches"));
        VLGitBranchesUpdater updater(repository, *gitBranches);
        if (changedRefNames)
            updater.setChangedRefNames(*changedRefNames);
        if (!updater.update(editError)) {
            endDetailedProgressStep();
            return false;
        }
        changeset = updater.changeset();
        // Upstreams after every branch record exists, since a branch may track another.
        VLGitBranchTrackingsUpdater trackings(repository, updater.branchesByFullRefName());
        for (const auto& [branch, gitBranch] : updater.branchesWithUpstreams())
            if (trackings.updateBranch(*branch, gitBranch) && !branch->isInserted())
                changeset.addUpdatedObject(*branch);
        endDetailedProgressStep();
        return true;
    });

    if (m_keptListing) {
        if (error)
            m_keptListing->drop();
        else
            m_keptListing->keep(std::move(listing), generation);
    }
    finishRecordsUpdate(executionDate, error);
}

bool VLGitUpdateBranchesOperation::saveManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error)
{
    // This save writes what the listing says: it leaves the kept listings in place.
    const VLGitKeptRefListings::ReloadSaveScope scope;
    return VLGitRepositoryOperation::saveManagedObjectContext(context, error);
}
