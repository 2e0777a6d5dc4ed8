/*
 * Turns pull request writes into Bitbucket API calls by specialising the members of a shared
 * writer template. Each write picks the owner to address, passes the repository name and further
 * details to the call object, and wraps the completion with a converter for the expected reply.
 * Creating and editing a pull request report the pull request, comment writes other than deletion
 * report the comment, and merging, declining and deleting report neither.
 */
#include "VLServicePullRequestWriterFor.h"

#include "VLBitbucketAPIPullRequestAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServicePullRequestCommentInfo.h"
#include "VLServicePullRequestCreationInfo.h"
#include "VLServicePullRequestMergeOptions.h"
#include "VLServicePullRequestUpdateInfo.h"
#include "VLServicePullRequestWriteTarget.h"

namespace {

// Fills the pull request slot of the result and leaves the comment slot null.
VLServicePullRequestWriteResult resultOfPullRequest(const BitbucketAPIPullRequest& pullRequest)
{
    return {std::make_shared<VLBitbucketAPIPullRequestAdapter>(pullRequest), nullptr};
}

// The comment goes in the second slot. No thread ID is needed, unlike for a service that addresses
// comments by thread.
VLServicePullRequestWriteResult resultOfComment(const BitbucketAPIComment& comment)
{
    return {nullptr, VLServicePullRequestCommentInfo::commentInfoFromBitbucketAPIComment(comment)};
}

// The owner's UUID; a workspace known by its slug alone is addressed by it.
QString ownerOf(const VLServicePullRequestWriteTarget& target)
{
    // With both values present the account ID wins; with an empty account ID and the name "team",
    // "team" is sent. The writes on an existing pull request all go through this choice, so they
    // address the same workspace.
    return !target.ownerAccountID.isEmpty() ? target.ownerAccountID : target.ownerName;
}

} // namespace

template <>
VLBitbucketPullRequestWriter::VLServicePullRequestWriterFor(const VLServiceAccountCredentials& credentials)
    : m_calls(VLServiceAPIClientFactory::bitbucketAPIClient(credentials))
{
}

// The verb isn't looked at: replies are supported here as well, through the same call that creates
// comments.
template <> bool VLBitbucketPullRequestWriter::writes(VLServicePullRequestWriteVerb) const
{
    return true;
}

template <> VLServiceAPIErrorMapper VLBitbucketPullRequestWriter::errorMapper() const
{
    return VLServiceAPIErrorMapper::bitbucketAPIErrorMapper();
}

// No service-specific style for reading validation errors is selected.
template <>
VLServicePullRequestWriteErrors::ValidationStyle VLBitbucketPullRequestWriter::validationStyle() const
{
    return VLServicePullRequestWriteErrors::ValidationStyle::None;
}

template <>
std::shared_ptr<HostingAPIRequest>
VLBitbucketPullRequestWriter::createPullRequest(const VLServicePullRequestCreationInfo& info,
                                                Completion completion) const
{
    BitbucketAPIPullRequestWrites::PullRequestFields fields;
    fields.title = info.title;
    fields.description = info.body;
    fields.sourceBranch = info.branchRefName;
    // The source repository is named only when it is known and differs from the target. Source "B"
    // with target "A" is sent as a fork, while source "A" or an empty ID leaves the field unset.
    if (!info.sourceRepositoryID.isEmpty() && info.sourceRepositoryID != info.targetRepositoryID)
        fields.sourceRepositoryID = info.sourceRepositoryID;
    fields.destinationBranch = info.baseBranchRefName;
    // The same preference as in ownerOf, repeated because the creation info keeps the owner under
    // other field names than a write target does.
    const QString owner = !info.targetAccountID.isEmpty() ? info.targetAccountID : info.targetUserName;
    return m_calls.createPullRequest(
        owner, info.targetRepositoryName, fields,
        forwarding<BitbucketAPIPullRequest>(std::move(completion), resultOfPullRequest));
}

// The options are translated into a Bitbucket merge strategy before the call. The target's head
// commit hash isn't passed on, so this call doesn't tie the merge to the commit the caller last
// saw. The reply is a flag, so a caller that wants the merged pull request must fetch it
// separately.
template <>
std::shared_ptr<HostingAPIRequest>
VLBitbucketPullRequestWriter::mergePullRequest(const VLServicePullRequestWriteTarget& target,
                                               const VLServicePullRequestMergeOptions* options,
                                               Completion completion) const
{
    return m_calls.mergePullRequest(ownerOf(target), target.repositoryName, target.pullRequestNumber,
                                    VLServicePullRequestMergeOptionsToBitbucketAPIMergeStrategy(options),
                                    forwarding<bool>(std::move(completion), nothing));
}

// Declining is how Bitbucket closes without merging. The result holds no pull request, so the new
// state has to be taken from elsewhere.
template <>
std::shared_ptr<HostingAPIRequest>
VLBitbucketPullRequestWriter::closePullRequest(const VLServicePullRequestWriteTarget& target,
                                               Completion completion) const
{
    return m_calls.declinePullRequest(ownerOf(target), target.repositoryName, target.pullRequestNumber,
                                      forwarding<bool>(std::move(completion), nothing));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLBitbucketPullRequestWriter::editPullRequest(const VLServicePullRequestWriteTarget& target,
                                              const VLServicePullRequestUpdateInfo& info,
                                              Completion completion) const
{
    BitbucketAPIPullRequestWrites::PullRequestFields fields;
    fields.title = info.title;
    fields.description = info.body;
    // The base branch is passed on as the update info has it, with no test for an empty name and
    // no conversion to a full ref name.
    fields.destinationBranch = info.baseBranchRefName;
    return m_calls.updatePullRequest(
        ownerOf(target), target.repositoryName, target.pullRequestNumber, fields,
        forwarding<BitbucketAPIPullRequest>(std::move(completion), resultOfPullRequest));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLBitbucketPullRequestWriter::createComment(const VLServicePullRequestWriteTarget& target,
                                            const QString& body, Completion completion) const
{
    // No parent is given, which makes this a top-level comment. A reply uses the same call with a
    // parent ID.
    return m_calls.createComment(ownerOf(target), target.repositoryName, target.pullRequestNumber, body,
                                 std::nullopt,
                                 forwarding<BitbucketAPIComment>(std::move(completion), resultOfComment));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLBitbucketPullRequestWriter::replyToComment(const VLServicePullRequestWriteTarget& target,
                                             const QString& body, Completion completion) const
{
    // The target's comment ID is the parent here, so it names the comment being answered and not
    // the one being created.
    return m_calls.createComment(ownerOf(target), target.repositoryName, target.pullRequestNumber, body,
                                 target.commentID,
                                 forwarding<BitbucketAPIComment>(std::move(completion), resultOfComment));
}

// In contrast to a reply, the comment ID in the target is now the comment to change. The reply
// from the API is converted, so the caller receives the comment as Bitbucket returned it.
template <>
std::shared_ptr<HostingAPIRequest>
VLBitbucketPullRequestWriter::editComment(const VLServicePullRequestWriteTarget& target, const QString& body,
                                          Completion completion) const
{
    return m_calls.updateComment(ownerOf(target), target.repositoryName, target.pullRequestNumber,
                                 target.commentID, body,
                                 forwarding<BitbucketAPIComment>(std::move(completion), resultOfComment));
}

// Only success or failure is of interest once the comment is gone, so the flag is dropped and the
// result carries no comment.
template <>
std::shared_ptr<HostingAPIRequest>
VLBitbucketPullRequestWriter::deleteComment(const VLServicePullRequestWriteTarget& target,
                                            Completion completion) const
{
    return m_calls.deleteComment(ownerOf(target), target.repositoryName, target.pullRequestNumber,
                                 target.commentID, forwarding<bool>(std::move(completion), nothing));
}

// Placed after the specialisations because each must be declared before anything instantiates it.
// The template's other members are emitted here for the Bitbucket calls.
template class VLServicePullRequestWriterFor<BitbucketAPIPullRequestWrites>;
