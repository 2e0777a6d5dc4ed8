/*
 * Turns a fetched Stash pull request into the form the update operations store. Both branches, the
 * author and the state go to the base class on construction; the rest is answered from the kept
 * copy.
 */
#include "VLStashAPIPullRequestAdapter.h"

#include "VLFetchedPullRequestBranch.h"
#include "VLStashAPIRepositoryAdapter.h"
#include "VLStashAPIUserAdapter.h"

namespace {

// A ref without a repository gets a null repository adapter; the separate flag tells a deleted
// repository from one that was merely not delivered.
std::shared_ptr<const VLServicePullRequestBranchAdapter> branch(const StashAPIPullRequest::Ref& ref)
{
    return std::make_shared<VLFetchedPullRequestBranch>(
        ref.ref, ref.latestCommitHash,
        ref.repository ? std::make_shared<VLStashAPIRepositoryAdapter>(*ref.repository) : nullptr,
        ref.isRepositoryGone);
}

} // namespace

// The base class is built before the member, so the parameter is still whole while its fields are
// read, and only then moved.
VLStashAPIPullRequestAdapter::VLStashAPIPullRequestAdapter(StashAPIPullRequest pullRequest)
    : VLServiceDeclinablePullRequestAdapter(
          pullRequest.state, pullRequest.updatedDate,
          pullRequest.author ? std::make_shared<VLStashAPIUserAdapter>(*pullRequest.author) : nullptr,
          branch(pullRequest.fromRef), branch(pullRequest.toRef))
    , m_pullRequest(std::move(pullRequest))
{
}

bool VLStashAPIPullRequestAdapter::isServiceForkedRepository() const
{
    // A deleted head repository was a fork: the base's own is not deleted under an open pull request.
    if (m_pullRequest.fromRef.isRepositoryGone)
        return true;
    // A head repository that is missing but not marked as gone counts as no fork.
    return m_pullRequest.fromRef.repository && m_pullRequest.fromRef.repository->forkURL().isValid() &&
           !m_pullRequest.fromRef.repository->forkURL().isEmpty();
}
