/*
 * Turns pull request writes into GitHub API calls by specialising the members of a shared writer
 * template. Creating, editing and closing return a pull request, creating and editing comments
 * return a comment, and merging and deleting return only a flag, so the completion is wrapped with
 * a matching converter in each case. Replying to a comment is not offered: the verb query says so
 * and the method starts no request.
 */
#include "VLServicePullRequestWriterFor.h"

#include "VLGitHubAPIPullRequestAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServicePullRequestCommentInfo.h"
#include "VLServicePullRequestCreationInfo.h"
#include "VLServicePullRequestMergeOptions.h"
#include "VLServicePullRequestUpdateInfo.h"
#include "VLServicePullRequestWriteTarget.h"

namespace {

// The second slot of the result is for a comment and stays null here.
VLServicePullRequestWriteResult resultOfPullRequest(const GitHubAPIPullRequest& pullRequest)
{
    return {std::make_shared<VLGitHubAPIPullRequestAdapter>(pullRequest), nullptr};
}

VLServicePullRequestWriteResult resultOfComment(const GitHubAPIComment& comment)
{
    return {nullptr, VLServicePullRequestCommentInfo::commentInfoFromGitHubAPIComment(comment)};
}

} // namespace

template <>
VLGitHubPullRequestWriter::VLServicePullRequestWriterFor(const VLServiceAccountCredentials& credentials)
    : m_calls(VLServiceAPIClientFactory::gitHubAPIClient(credentials))
{
}

// A caller should ask this before offering a reply, since that method returns null. The test
// excludes a single verb, so one added to the enum later counts as supported.
template <> bool VLGitHubPullRequestWriter::writes(VLServicePullRequestWriteVerb verb) const
{
    return verb != VLServicePullRequestWriteVerb::ReplyToComment;
}

template <> VLServiceAPIErrorMapper VLGitHubPullRequestWriter::errorMapper() const
{
    return VLServiceAPIErrorMapper::gitHubAPIErrorMapper();
}

// GitHub has a validation style of its own, so its validation failures are read differently from
// those of services that use None.
template <>
VLServicePullRequestWriteErrors::ValidationStyle VLGitHubPullRequestWriter::validationStyle() const
{
    return VLServicePullRequestWriteErrors::ValidationStyle::GitHub;
}

template <>
std::shared_ptr<HostingAPIRequest>
VLGitHubPullRequestWriter::createPullRequest(const VLServicePullRequestCreationInfo& info,
                                             Completion completion) const
{
    GitHubAPIPullRequestWrites::PullRequestFields fields;
    fields.title = info.title;
    fields.body = info.body;
    // The head is passed on unchanged and no source repository is set, so for a fork the caller
    // must already have written it as "owner:branch", for example "octo:topic".
    fields.head = info.branchRefName;
    fields.base = info.baseBranchRefName;
    return m_calls.createPullRequest(
        info.targetUserName, info.targetRepositoryName, fields,
        forwarding<GitHubAPIPullRequest>(std::move(completion), resultOfPullRequest));
}

// Two values guard what is merged and how: the options become a GitHub merge method, and the head
// commit hash derived from the target goes along with them. GitHub refuses the merge when the
// given hash no longer matches the head of the pull request.
template <>
std::shared_ptr<HostingAPIRequest>
VLGitHubPullRequestWriter::mergePullRequest(const VLServicePullRequestWriteTarget& target,
                                            const VLServicePullRequestMergeOptions* options,
                                            Completion completion) const
{
    return m_calls.mergePullRequest(target.ownerName, target.repositoryName, target.pullRequestNumber,
                                    VLServicePullRequestMergeOptionsToGitHubAPIMergeMethod(options),
                                    mergedHeadCommitHash(target),
                                    forwarding<bool>(std::move(completion), nothing));
}

// GitHub has no separate call for closing, so this is an update that assigns only the state.
// Title, body and base are left as the fields object starts out.
template <>
std::shared_ptr<HostingAPIRequest>
VLGitHubPullRequestWriter::closePullRequest(const VLServicePullRequestWriteTarget& target,
                                            Completion completion) const
{
    GitHubAPIPullRequestWrites::PullRequestFields fields;
    fields.state = QStringLiteral("closed");
    return m_calls.updatePullRequest(
        target.ownerName, target.repositoryName, target.pullRequestNumber, fields,
        forwarding<GitHubAPIPullRequest>(std::move(completion), resultOfPullRequest));
}

// Shares the update call with closing but doesn't assign the state, so an edit isn't meant to open
// or close the pull request.
template <>
std::shared_ptr<HostingAPIRequest>
VLGitHubPullRequestWriter::editPullRequest(const VLServicePullRequestWriteTarget& target,
                                           const VLServicePullRequestUpdateInfo& info,
                                           Completion completion) const
{
    GitHubAPIPullRequestWrites::PullRequestFields fields;
    fields.title = info.title;
    fields.body = info.body;
    fields.base = info.baseBranchRefName;
    return m_calls.updatePullRequest(
        target.ownerName, target.repositoryName, target.pullRequestNumber, fields,
        forwarding<GitHubAPIPullRequest>(std::move(completion), resultOfPullRequest));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLGitHubPullRequestWriter::createComment(const VLServicePullRequestWriteTarget& target, const QString& body,
                                         Completion completion) const
{
    // GitHub keeps this conversation with the issue of the same number, so the pull request number
    // is enough to place the comment.
    return m_calls.createComment(target.ownerName, target.repositoryName, target.pullRequestNumber, body,
                                 forwarding<GitHubAPIComment>(std::move(completion), resultOfComment));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLGitHubPullRequestWriter::replyToComment(const VLServicePullRequestWriteTarget&, const QString&,
                                          Completion) const
{
    // The completion is never called and no request exists, so a caller waiting for an outcome
    // would wait for good. Check the verb query first, and test the handle for null.
    return nullptr;
}

// The comment ID is unique within the repository, so the pull request number isn't needed, here or
// when deleting.
template <>
std::shared_ptr<HostingAPIRequest>
VLGitHubPullRequestWriter::editComment(const VLServicePullRequestWriteTarget& target, const QString& body,
                                       Completion completion) const
{
    return m_calls.updateComment(target.ownerName, target.repositoryName, target.commentID, body,
                                 forwarding<GitHubAPIComment>(std::move(completion), resultOfComment));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLGitHubPullRequestWriter::deleteComment(const VLServicePullRequestWriteTarget& target,
                                         Completion completion) const
{
    return m_calls.deleteComment(target.ownerName, target.repositoryName, target.commentID,
                                 forwarding<bool>(std::move(completion), nothing));
}

// Comes last because the members must be specialised before the class is instantiated for the
// GitHub calls.
template class VLServicePullRequestWriterFor<GitHubAPIPullRequestWrites>;
