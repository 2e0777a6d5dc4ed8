/*
 * Reloads remotes and their branches: git is read first, then the result is applied to the records
 * in one saveRepositoryEdit call. Title, type, write flag and groups go to the base class as one
 * set of values when the operation is built. A failed read ends the operation before any record is
 * touched; otherwise finishRecordsUpdate() ends it with whatever error the edit gave.
 */
#include "VLGitUpdateRemotesOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitRemoteBranchesUpdater.h"
#include "VLGitRepository.h"
#include "ZODivBranchCommands.h"

VLGitUpdateRemotesOperation::VLGitUpdateRemotesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Update Remotes"),
                                .type = VLGitRepositoryOperationType::Remotes,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRemotes),
                                                      QString::fromLatin1(VLGitOperationGroupRemoteBranches),
                                                      QString::fromLatin1(VLGitOperationGroupBranches)}})
{
}

std::shared_ptr<VLGitUpdateRemotesOperation> VLGitUpdateRemotesOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitUpdateRemotesOperation>(std::move(managedObjectContext), repository);
}

void VLGitUpdateRemotesOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTime();
    beginDetailedProgressStep(QStringLiteral("Loading remotes"));
    ErrorPtr error;
    const std::optional<QList<ZODivRemoteBranches>> gitRemotes =
        ZODivBranchCommands::allRemoteBranches(gitRepository(), &error);
    // The step is closed before the result is checked, so the failing path ends it as well.
    endDetailedProgressStep();
    // Only a missing value is a failure. A repository without remotes gives an empty list, which
    // still has to reach the updater.
    if (!gitRemotes) {
        finishWithError(error);
        return;
    }
    appendProgressOutput(QStringLiteral("Loaded %1 Git remotes").arg(gitRemotes->size()));

    beginDetailedProgressStep(QStringLiteral("Accessing Managed Object Context"));
    error = saveRepositoryEdit([&](const std::shared_ptr<VLGitRepository>& repository, ManagedObjectContext&,
                                   VLUpdateChangeset& changeset, ErrorPtr*) {
        beginDetailedProgressStep(QStringLiteral("Updating remotes"));
        VLGitRemoteBranchesUpdater updater(repository, *gitRemotes);
        updater.update();
        // The changeset is taken after update() has run, and the edit then returns true in every
        // case, as update() hands back no result to test here.
        changeset = updater.changeset();
        endDetailedProgressStep();
        return true;
    });

    finishRecordsUpdate(executionDate, error);
}
