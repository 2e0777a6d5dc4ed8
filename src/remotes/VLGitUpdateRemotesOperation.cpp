#include "VLGitUpdateRemotesOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitKeptRefListing.h"
#include "VLGitKeptRefListings.h"
#include "VLGitProxyCredentials.h"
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
    , m_keptListing(VLGitKeptRefListings::sharedListings().remoteListingForRepository(*repository))
{
}

std::shared_ptr<VLGitUpdateRemotesOperation> VLGitUpdateRemotesOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitUpdateRemotesOperation>(std::move(managedObjectContext), repository);
}

namespace {

// The listing's three outputs as they are: comparing bytes is all an unchanged read costs.
QByteArray keptListingOfRemotes(const ZODivRemotesListing& listing)
{
    QByteArray kept;
    VLGitKeptRefListing::appendEntry(kept, QStringLiteral("config"), listing.configOutput);
    VLGitKeptRefListing::appendEntry(kept, QStringLiteral("refs"), listing.refOutput);
    VLGitKeptRefListing::appendEntry(kept, QStringLiteral("svn"), listing.svnMetadata);
    return kept;
}

} // namespace

bool VLGitUpdateRemotesOperation::saveManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error)
{
    // This save writes what the listing says; the branch listings still go, as trackings name the
    // remote branches it wrote.
    const VLGitKeptRefListings::ReloadSaveScope scope(VLGitKeptRefListings::ReloadSave::Remotes);
    return VLGitRepositoryOperation::saveManagedObjectContext(context, error);
}

void VLGitUpdateRemotesOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTime();
    const std::shared_ptr<VLGitKeptRefListing>& keptListing = m_keptListing;
    // Taken before git reads: a write of the records from now on keeps nothing of this reload.
    const quint64 generation = keptListing->generation();
    beginDetailedProgressStep(QStringLiteral("Loading remotes"));
    ErrorPtr error;
    std::optional<ZODivRemotesListing> gitListing = ZODivRemoteCommands::remotesListing(gitRepository(), &error);
    endDetailedProgressStep();
    if (!gitListing) {
        finishWithError(error);
        return;
    }
    QByteArray listing = keptListingOfRemotes(*gitListing);
    if (const auto changed = keptListing->changedRefNames(listing); changed && changed->isEmpty()) {
        appendProgressOutput(QStringLiteral("Remotes unchanged"));
        setChangeset({});
        finishRecordsUpdate(executionDate, nullptr);
        return;
    }
    QList<ZODivRemote> gitRemotes = ZODivRemoteCommands::remotesFromListing(gitRepository(), *gitListing);
    // A proxy password written into the configuration (by the user, or by an earlier Velto) moves to
    // the keychain; what is stored and shown is then read from the configuration without it.
    if (VLGitProxyCredentials::movePasswordsOfRemotesToKeychain(gitRepository(), gitRemotes)) {
        gitListing = ZODivRemoteCommands::remotesListing(gitRepository(), &error);
        if (!gitListing) {
            finishWithError(error);
            return;
        }
        listing = keptListingOfRemotes(*gitListing);
        gitRemotes = ZODivRemoteCommands::remotesFromListing(gitRepository(), *gitListing);
    }
    appendProgressOutput(QStringLiteral("Loaded %1 Git remotes").arg(gitRemotes.size()));

    beginDetailedProgressStep(QStringLiteral("Accessing Managed Object Context"));
    error = saveRepositoryEdit([&](const std::shared_ptr<VLGitRepository>& repository, ManagedObjectContext&,
                                   VLUpdateChangeset& changeset, ErrorPtr*) {
        beginDetailedProgressStep(QStringLiteral("Updating remotes"));
        VLGitRemotesUpdater remotesUpdater(repository, gitRemotes);
        remotesUpdater.update();
        changeset = remotesUpdater.changeset();
        // One table for the whole reload, made before any branch is inserted.
        VLGitRemoteBranchesUpdater::RemoteBranchTable remoteBranches;
        for (const auto& branch : repository->allRemoteBranches())
            remoteBranches.insert(branch->fullRefName(), branch);
        for (const ZODivRemote& gitRemote : gitRemotes) {
            const std::shared_ptr<VLGitRemote> remote = repository->remoteForName(gitRemote.name);
            if (!remote || remote->isDeleted())
                continue;
            bool changed = false;
            beginDetailedProgressStep(QStringLiteral("Updating remote branches"));
            VLGitRemoteBranchesUpdater branchesUpdater(remote, gitRemote, remoteBranches);
            branchesUpdater.update();
            changed |= branchesUpdater.changeset().hasUpdates();
            for (const VLGitRefSpecType type : VLGitRefSpec::allTypes()) {
                beginDetailedProgressStep(
                    QStringLiteral("Updating remote %1").arg(VLGitRefSpec::remoteListKey(type)));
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

    if (error)
        keptListing->drop();
    else
        keptListing->keep(std::move(listing), generation);
    finishRecordsUpdate(executionDate, error);
}
