/*
 * Hands the parts of a Bitbucket pull request to the shared base for declinable requests, keeps
 * the whole answer for the remaining getters, and decides by repository name whether the head is a
 * fork.
 */
#include "VLBitbucketAPIPullRequestAdapter.h"

#include "VLBitbucketAPIRepositoryAdapter.h"
#include "VLBitbucketAPIUserAdapter.h"
#include "VLFetchedPullRequestBranch.h"

namespace {

std::shared_ptr<const VLServicePullRequestBranchAdapter> branch(const BitbucketAPIPullRequest::Branch& branch)
{
    return std::make_shared<VLFetchedPullRequestBranch>(
        branch.ref, branch.commitHash,
        branch.repository ? std::make_shared<VLBitbucketAPIRepositoryAdapter>(*branch.repository) : nullptr,
        branch.isRepositoryGone);
}

} // namespace

// The base class is initialised before the member, so its arguments can still read pullRequest;
// the move comes last.
VLBitbucketAPIPullRequestAdapter::VLBitbucketAPIPullRequestAdapter(BitbucketAPIPullRequest pullRequest)
    : VLServiceDeclinablePullRequestAdapter(
          pullRequest.state, pullRequest.updatedDate,
          pullRequest.author ? std::make_shared<VLBitbucketAPIUserAdapter>(*pullRequest.author) : nullptr,
          branch(pullRequest.source), branch(pullRequest.destination))
    , m_pullRequest(std::move(pullRequest))
{
}

bool VLBitbucketAPIPullRequestAdapter::isServiceForkedRepository() const
{
    const auto fullName = [](const BitbucketAPIPullRequest::Branch& branch) {
        return branch.repository ? branch.repository->fullName : QString();
    };
    // The first test makes a nameless head a fork even when the base has no name either, where
    // comparing alone would find them equal.
    return fullName(m_pullRequest.source).isEmpty() ||
           fullName(m_pullRequest.source) != fullName(m_pullRequest.destination);
}
