/*
 * Reloads branch records in two phases: git is read first, outside the record context, and the
 * result is then applied in one saveRepositoryEdit call. Inside that edit VLGitBranchesUpdater
 * brings the branch records up to date, and VLGitBranchTrackingsUpdater then links upstreams using
 * the first updater's map of branches by full ref name. The read and the edit share one error
 * variable, and finishRecordsUpdate() ends the run once the edit was tried.
 */
#include "VLGitUpdateBranchesOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitBranch.h"
#include "VLGitBranchTrackingsUpdater.h"
#include "VLGitBranchesUpdater.h"
#include "VLGitRepository.h"
#include "ZODivBranchCommands.h"

std::shared_ptr<VLGitUpdateBranchesOperation> VLGitUpdateBranchesOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitUpdateBranchesOperation>(std::move(managedObjectContext), repository);
}

QString VLGitUpdateBranchesOperation::title() const
{
    return QStringLiteral("Update Branches");
}

VLGitRepositoryOperationType VLGitUpdateBranchesOperation::type() const
{
    return VLGitRepositoryOperationType::Branches;
}

bool VLGitUpdateBranchesOperation::isWriteOperation() const
{
    return true;
}

QStringList VLGitUpdateBranchesOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupBranches)};
}

void VLGitUpdateBranchesOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTime();
    beginDetailedProgressStep(QStringLiteral("Loading branches"));
    ErrorPtr error;
    const std::optional<QList<ZODivBranch>> gitBranches =
        ZODivBranchCommands::allBranches(gitRepository(), &error);
    endDetailedProgressStep();
    // No value means git failed, and the records stay untouched. An empty list is a valid answer
    // and goes on to the edit like any other.
    if (!gitBranches) {
        finishWithError(error);
        return;
    }
    appendProgressOutput(QStringLiteral("Loaded %1 Git branches").arg(gitBranches->size()));

    beginDetailedProgressStep(QStringLiteral("\nAccessing Managed Object Context"));
    error = saveRepositoryEdit([&](const std::shared_ptr<VLGitRepository>& repository, ManagedObjectContext&,
                                   VLUpdateChangeset& changeset, ErrorPtr* editError) {
        beginDetailedProgressStep(QStringLiteral("Updating branches"));
        VLGitBranchesUpdater updater(repository, *gitBranches);
        if (!updater.update(editError)) {
            endDetailedProgressStep();
            return false;
        }
        // This assignment replaces the whole changeset, so it has to come before the loop below
        // adds branches to it.
        changeset = updater.changeset();
        // Upstreams after every branch record exists, since a branch may track another.
        VLGitBranchTrackingsUpdater trackings(repository, updater.branchesByFullRefName());
        // updateBranch() stands first in the condition so that new branches get their upstream
        // too; only the listing as updated is skipped for them. An existing branch whose upstream
        // changed is added, while one created in this run is not.
        for (const auto& [branch, gitBranch] : updater.branchesWithUpstreams())
            if (trackings.updateBranch(*branch, gitBranch) && !branch->isInserted())
                changeset.addUpdatedObject(*branch);
        endDetailedProgressStep();
        return true;
    });

    finishRecordsUpdate(executionDate, error);
}
