/*
 * Brings a branch record in line with a fetched branch, or creates a record from one. The lookup
 * turns the fetched account and repository into the records that the branch is linked to. Saving
 * is left to the caller.
 */
#include "VLServicePullRequestBranchUpdater.h"

#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestBranchAdapter.h"
#include "VLServicePullRequestLookup.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryAdapter.h"

void VLServicePullRequestBranchUpdater::updatePullRequestBranch(
    VLServicePullRequestBranch& branch, const VLServicePullRequestBranchAdapter& fetched,
    const VLServiceRepositoryAdapter* fetchedRepository, VLServicePullRequestLookup& lookup)
{
    // Unlike the hash below, an empty name is written too when the record holds another.
    if (const QString refName = fetched.servicePullRequestBranchRefName(); refName != branch.refName())
        branch.setRefName(refName);
    // An answer without a hash leaves the stored one in place instead of blanking it.
    if (const QString hash = fetched.servicePullRequestBranchCommitHash();
        !hash.isEmpty() && hash != branch.commitHash())
        branch.setCommitHash(hash);
    // Accounts are compared by object ID, so another instance of the same account is no change. A
    // missing user leaves the stored link alone.
    if (const auto user = fetched.servicePullRequestBranchUser())
        if (const auto account = lookup.fetchOrCreateServiceAccount(*user);
            account && (!branch.user() || branch.user()->objectID() != account->objectID()))
            branch.setUser(account);
    // The link to a deleted fork goes, so that nothing fetches from it or offers its branch.
    if (fetched.isServicePullRequestBranchRepositoryGone()) {
        if (branch.repository())
            branch.setRepository(nullptr);
        // Going on would link the separately passed repository right after the link was cleared.
        return;
    }
    // This pointer must live to the end of the method, as the raw adapter pointer below may point
    // into it.
    const auto own = fetched.servicePullRequestBranchRepository();
    const VLServiceRepositoryAdapter* adapter = own ? own.get() : fetchedRepository;
    if (!adapter)
        return;
    if (const auto repository = lookup.fetchOrCreateServiceRepository(*adapter);
        repository && (!branch.repository() || branch.repository()->objectID() != repository->objectID()))
        branch.setRepository(repository);
}

std::shared_ptr<VLServicePullRequestBranch> VLServicePullRequestBranchUpdater::createServicePullRequestBranch(
    const VLServicePullRequestBranchAdapter& adapter, const VLServiceRepositoryAdapter* fetchedRepository,
    VLServicePullRequestLookup& lookup)
{
    const auto own = adapter.servicePullRequestBranchRepository();
    const VLServiceRepositoryAdapter* repositoryAdapter = own ? own.get() : fetchedRepository;
    const auto user = adapter.servicePullRequestBranchUser();
    const auto owner = user ? lookup.fetchOrCreateServiceAccount(*user) : nullptr;
    const auto repository =
        repositoryAdapter ? lookup.fetchOrCreateServiceRepository(*repositoryAdapter) : nullptr;
    // Owner and repository may both be null here. The record is created in the context of the
    // lookup's service.
    return VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
        adapter.servicePullRequestBranchRefName(), adapter.servicePullRequestBranchCommitHash(), owner,
        repository, *lookup.service()->managedObjectContext());
}
