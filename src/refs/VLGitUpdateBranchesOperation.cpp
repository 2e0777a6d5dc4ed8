/*
 * Loads git's branches into a member, then brings the branch records and their upstreams in line
 * with it. The base class drives the order: loadGitRefs fills the list, keptListingOfGitRefs
 * derives the comparable listing from it, and updateRecords writes inside the base's repository
 * edit. The list is therefore only meaningful after a successful load.
 */
#include "VLGitUpdateBranchesOperation.h"

#include "VLGitBranch.h"
#include "VLGitBranchTrackingsUpdater.h"
#include "VLGitBranchesUpdater.h"
#include "ZODivBranchCommands.h"

VLGitUpdateBranchesOperation::VLGitUpdateBranchesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitUpdateKeptRefsOperation(std::move(managedObjectContext), repository,
                                   {.title = QStringLiteral("Update Branches"),
                                    .type = VLGitRepositoryOperationType::Branches,
                                    .isWriteOperation = true,
                                    .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches)}},
                                   QStringLiteral("branches"))
{
}

std::shared_ptr<VLGitUpdateBranchesOperation> VLGitUpdateBranchesOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, std::shared_ptr<VLGitKeptRefListing> keptListing)
{
    auto operation =
        std::make_shared<VLGitUpdateBranchesOperation>(std::move(managedObjectContext), repository);
    operation->setKeptListing(std::move(keptListing));
    return operation;
}

std::optional<qsizetype> VLGitUpdateBranchesOperation::loadGitRefs(ErrorPtr* error)
{
    std::optional<QList<ZODivBranch>> gitBranches = ZODivBranchCommands::allBranches(gitRepository(), error);
    // A failed listing skips the second call, which needs the list. The member is assigned only
    // after both succeed, so a failure in either leaves it as it was.
    if (!gitBranches || !ZODivBranchCommands::readSVNTrackings(gitRepository(), *gitBranches, error))
        return std::nullopt;
    m_gitBranches = std::move(*gitBranches);
    return m_gitBranches.size();
}

QByteArray VLGitUpdateBranchesOperation::keptListingOfGitRefs() const
{
    return VLGitBranchesUpdater::keptListing(m_gitBranches);
}

bool VLGitUpdateBranchesOperation::updateRecords(const std::shared_ptr<VLGitRepository>& repository,
                                                 const std::optional<QSet<QString>>& changedRefNames,
                                                 VLUpdateChangeset& changeset, ErrorPtr* error)
{
    // Works on the repository passed in by the edit, not on the operation's own git repository.
    // Without changed names no restriction is set on the updater.
    VLGitBranchesUpdater updater(repository, m_gitBranches);
    if (changedRefNames)
        updater.setChangedRefNames(*changedRefNames);
    if (!updater.update(error))
        return false;
    // Copied before the upstream step, which adds to this copy; copying later would overwrite the
    // additions.
    changeset = updater.changeset();
    // Upstreams after every branch record exists, since a branch may track another.
    VLGitBranchTrackingsUpdater trackings(repository, updater.branchesByFullRefName());
    // updateBranch comes first in the condition because it does the writing: with the operands
    // swapped, new branches would get no upstream. A newly inserted "topic" gets its upstream but
    // is not also listed as updated, while an existing "topic" whose upstream alone changed is
    // added here.
    for (const auto& [branch, gitBranch] : updater.branchesWithUpstreams())
        if (trackings.updateBranch(*branch, gitBranch) && !branch->isInserted())
            changeset.addUpdatedObject(*branch);
    return true;
}
