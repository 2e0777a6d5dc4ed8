#include "VLGitUpdateRemotesOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitRefSpec.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteBranchesUpdater.h"
#include "VLGitRemoteConnectionSettingsUpdater.h"
#include "VLGitRemoteRefSpecsUpdater.h"
#include "VLGitRemotesUpdater.h"
#include "VLGitRepository.h"
#include "ZODivRemoteCommands.h"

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
    const std::optional<QList<ZODivRemote>> gitRemotes = ZODivRemoteCommands::allRemotes(gitRepository(), &error);
    endDetailedProgressStep();
    if (!gitRemotes) {
        finishWithError(error);
        return;
    }
    appendProgressOutput(QStringLiteral("Loaded %1 Git remotes").arg(gitRemotes->size()));

    beginDetailedProgressStep(QStringLiteral("Accessing Managed Object Context"));
    error = saveRepositoryEdit([&](const std::shared_ptr<VLGitRepository>& repository, ManagedObjectContext&,
                                   VLUpdateChangeset& changeset, ErrorPtr*) {
        beginDetailedProgressStep(QStringLiteral("Updating remotes"));
        VLGitRemotesUpdater remotesUpdater(repository, *gitRemotes);
        remotesUpdater.update();
        changeset = remotesUpdater.changeset();
        // One table for the whole reload, made before any branch is inserted.
        VLGitRemoteBranchesUpdater::RemoteBranchTable remoteBranches;
        for (const auto& branch : repository->allRemoteBranches())
            remoteBranches.insert(branch->fullRefName(), branch);
        for (const ZODivRemote& gitRemote : *gitRemotes) {
            const std::shared_ptr<VLGitRemote> remote = repository->remoteForName(gitRemote.name);
            if (!remote || remote->isDeleted())
                continue;
            bool changed = false;
            beginDetailedProgressStep(QStringLiteral("Updating remote branches"));
            VLGitRemoteBranchesUpdater branchesUpdater(remote, gitRemote, remoteBranches);
            branchesUpdater.update();
            changed |= branchesUpdater.changeset().hasUpdates();
            for (const VLGitRefSpecType type : VLGitRefSpec::allTypes()) {
                beginDetailedProgressStep(QStringLiteral("Updating remote %1").arg(VLGitRefSpec::remoteListKey(type)));
                VLGitRemoteRefSpecsUpdater refSpecsUpdater(remote, gitRemote, type);
                refSpecsUpdater.update();
                changed |= refSpecsUpdater.changeset().hasUpdates();
            }
            beginDetailedProgressStep(QStringLiteral("Updating remote connection settings"));
            VLGitRemoteConnectionSettingsUpdater settingsUpdater(remote, gitRemote);
            settingsUpdater.update();
            changed |= settingsUpdater.changeset().hasUpdates();
            if (changed)
                changeset.addUpdatedObject(*remote);
        }
        endDetailedProgressStep();
        return true;
    });

    finishRecordsUpdate(executionDate, error);
}
