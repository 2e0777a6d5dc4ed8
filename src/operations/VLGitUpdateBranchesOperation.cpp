#include "VLGitUpdateBranchesOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitBranch.h"
#include "VLGitBranchTrackingsUpdater.h"
#include "VLGitBranchesUpdater.h"
#include "VLGitRepository.h"
#include "ZODivBranchCommands.h"

#include <QHash>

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
    if (!gitBranches) {
        finishWithError(error);
        return;
    }
    appendProgressOutput(QStringLiteral("Loaded %1 Git branches").arg(gitBranches->size()));

    beginDetailedProgressStep(QStringLiteral("\nAccessing Managed Object Context"));
    error = saveRepositoryEdit([&](const std::shared_ptr<VLGitRepository>& repository, ManagedObjectContext&,
                                   VLUpdateChangeset& changeset, ErrorPtr*) {
        beginDetailedProgressStep(QStringLiteral("Updating branches"));
        VLGitBranchesUpdater updater(repository, *gitBranches);
        updater.update();
        changeset = updater.changeset();
        // Upstreams after every branch record exists, since a branch may track another.
        QHash<QString, std::shared_ptr<VLGitBranch>> byFullRefName;
        for (const auto& branch : repository->allBranches())
            if (!branch->isDetached())
                byFullRefName.insert(branch->fullRefName(), branch);
        for (const ZODivBranch& gitBranch : *gitBranches) {
            const auto branch = byFullRefName.value(gitBranch.fullRefName);
            if (!branch)
                continue;
            VLGitBranchTrackingsUpdater trackings(repository, branch, gitBranch);
            trackings.update();
            if (trackings.changeset().hasUpdates() && !branch->isInserted())
                changeset.addUpdatedObject(*branch);
        }
        endDetailedProgressStep();
        return true;
    });

    finishRecordsUpdate(executionDate, error);
}
