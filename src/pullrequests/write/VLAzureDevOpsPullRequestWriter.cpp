/*
 * Turns pull request writes into Azure DevOps API calls by specialising the members of a shared
 * writer template. The constructor builds the call object from the account's credentials, and the
 * write methods pass it the names, IDs and text found in a target or a creation info. Each write
 * wraps the caller's completion together with a converter, so that the API's reply reaches the
 * caller as a write result. The error mapper and the validation style select how failures are read
 * for this service.
 */
#include "VLServicePullRequestWriterFor.h"

#include "VLAzureDevOpsAPIPullRequestAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServicePullRequestCommentInfo.h"
#include "VLServicePullRequestCreationInfo.h"
#include "VLServicePullRequestUpdateInfo.h"
#include "VLServicePullRequestWriteTarget.h"
#include "ZODivMakeFullRefName.h"

namespace {

// A write result has two slots, the pull request first and the comment second. This fills the
// first and leaves the second null.
VLServicePullRequestWriteResult resultOfPullRequest(const AzureDevOpsAPIPullRequest& pullRequest)
{
    return {std::make_shared<VLAzureDevOpsAPIPullRequestAdapter>(pullRequest), nullptr};
}

// Posting a new comment opens a thread, so the API answers with a thread and the comment info is
// taken from that instead of from a single comment.
VLServicePullRequestWriteResult resultOfThread(const AzureDevOpsAPIPullRequestCommentThread& thread)
{
    return {nullptr,
            VLServicePullRequestCommentInfo::commentInfoFromAzureDevOpsAPIPullRequestCommentThread(thread)};
}

// A comment of the target's thread.
auto resultOfComment(const VLServicePullRequestWriteTarget& target)
{
    // The thread ID is captured by value because the target is only a reference and may be gone
    // when the reply arrives. The conversion needs the ID as a separate argument beside the
    // comment.
    return [threadID = target.commentThreadID](const AzureDevOpsAPIPullRequestComment& comment) {
        return VLServicePullRequestWriteResult{
            nullptr, VLServicePullRequestCommentInfo::commentInfoFromAzureDevOpsAPIPullRequestComment(
                         comment, threadID)};
    };
}

// The calls in this file take the pull request ID as text, so number 42 is passed as "42".
QString pullRequestID(const VLServicePullRequestWriteTarget& target)
{
    return QString::number(target.pullRequestNumber);
}

} // namespace

template <>
VLAzureDevOpsPullRequestWriter::VLServicePullRequestWriterFor(const VLServiceAccountCredentials& credentials)
    : m_calls(VLServiceAPIClientFactory::azureDevOpsAPIClient(credentials))
{
}

// The verb is ignored, so a verb added to the enum later is reported as supported here until this
// is changed.
template <> bool VLAzureDevOpsPullRequestWriter::writes(VLServicePullRequestWriteVerb) const
{
    return true;
}

template <> VLServiceAPIErrorMapper VLAzureDevOpsPullRequestWriter::errorMapper() const
{
    return VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper();
}

template <>
VLServicePullRequestWriteErrors::ValidationStyle VLAzureDevOpsPullRequestWriter::validationStyle() const
{
    return VLServicePullRequestWriteErrors::ValidationStyle::None;
}

// The request goes to the target repository, even when the branch comes from a fork. With target
// ID "A", a source ID of "B" sets the fork field, while "A" or an empty ID leaves it unset.
template <>
std::shared_ptr<HostingAPIRequest>
VLAzureDevOpsPullRequestWriter::createPullRequest(const VLServicePullRequestCreationInfo& info,
                                                  Completion completion) const
{
    AzureDevOpsAPIPullRequestWrites::PullRequestFields fields;
    fields.title = info.title;
    fields.description = info.body;
    // Azure DevOps names branches by full ref, such as refs/heads/main, so both ends are converted
    // before they are sent.
    fields.sourceRefName = ZODivMakeFullRefName(info.branchRefName, ZODivRefType::Branch);
    fields.targetRefName = ZODivMakeFullRefName(info.baseBranchRefName, ZODivRefType::Branch);
    // A fork's branch is named in the fork, which the target repository is told by its ID.
    if (!info.sourceRepositoryID.isEmpty() && info.sourceRepositoryID != info.targetRepositoryID)
        fields.forkSourceRepositoryID = info.sourceRepositoryID;
    return m_calls.createPullRequest(
        info.targetUserName, info.targetRepositoryName, fields,
        forwarding<AzureDevOpsAPIPullRequest>(std::move(completion), resultOfPullRequest));
}

// The merge options are left unnamed and unused, so a merge strategy chosen by the caller has no
// effect here. The head commit hash in the target says which state of the branch is being
// completed, so it must be filled in before the call. The reply is the pull request itself, which
// the completion receives.
template <>
std::shared_ptr<HostingAPIRequest>
VLAzureDevOpsPullRequestWriter::mergePullRequest(const VLServicePullRequestWriteTarget& target,
                                                 const VLServicePullRequestMergeOptions*,
                                                 Completion completion) const
{
    return m_calls.completePullRequest(
        target.ownerName, target.repositoryName, pullRequestID(target), target.headCommitHash,
        forwarding<AzureDevOpsAPIPullRequest>(std::move(completion), resultOfPullRequest));
}

// Abandoning is this service's way to close without merging. The updated pull request comes back
// and is passed on.
template <>
std::shared_ptr<HostingAPIRequest>
VLAzureDevOpsPullRequestWriter::closePullRequest(const VLServicePullRequestWriteTarget& target,
                                                 Completion completion) const
{
    return m_calls.abandonPullRequest(
        target.ownerName, target.repositoryName, pullRequestID(target),
        forwarding<AzureDevOpsAPIPullRequest>(std::move(completion), resultOfPullRequest));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLAzureDevOpsPullRequestWriter::editPullRequest(const VLServicePullRequestWriteTarget& target,
                                                const VLServicePullRequestUpdateInfo& info,
                                                Completion completion) const
{
    AzureDevOpsAPIPullRequestWrites::PullRequestFields fields;
    fields.title = info.title;
    fields.description = info.body;
    // The base branch is optional, and both a missing and an empty one leave the target ref unset.
    // Without the first test the dereference would be invalid, and without the second an empty
    // name would be turned into a ref.
    if (info.baseBranchRefName && !info.baseBranchRefName->isEmpty())
        fields.targetRefName = ZODivMakeFullRefName(*info.baseBranchRefName, ZODivRefType::Branch);
    return m_calls.updatePullRequest(
        target.ownerName, target.repositoryName, pullRequestID(target), fields,
        forwarding<AzureDevOpsAPIPullRequest>(std::move(completion), resultOfPullRequest));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLAzureDevOpsPullRequestWriter::createComment(const VLServicePullRequestWriteTarget& target,
                                              const QString& body, Completion completion) const
{
    return m_calls.createThread(
        target.ownerName, target.repositoryName, pullRequestID(target), body,
        forwarding<AzureDevOpsAPIPullRequestCommentThread>(std::move(completion), resultOfThread));
}

// A reply needs both IDs from the target: the thread it joins and the comment it answers. The
// parent ID stays a number here, unlike in the edit and delete calls.
template <>
std::shared_ptr<HostingAPIRequest>
VLAzureDevOpsPullRequestWriter::replyToComment(const VLServicePullRequestWriteTarget& target,
                                               const QString& body, Completion completion) const
{
    // The answered comment itself is the parent, so the reply follows the comment it answers.
    return m_calls.createComment(
        target.ownerName, target.repositoryName, pullRequestID(target), target.commentThreadID,
        target.commentID, body,
        forwarding<AzureDevOpsAPIPullRequestComment>(std::move(completion), resultOfComment(target)));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLAzureDevOpsPullRequestWriter::editComment(const VLServicePullRequestWriteTarget& target,
                                            const QString& body, Completion completion) const
{
    // The comment ID is converted to text for this call, and the thread ID goes with it because a
    // comment is addressed within its thread.
    return m_calls.updateComment(
        target.ownerName, target.repositoryName, pullRequestID(target), target.commentThreadID,
        QString::number(target.commentID), body,
        forwarding<AzureDevOpsAPIPullRequestComment>(std::move(completion), resultOfComment(target)));
}

// The reply is only a flag, so the completion gets neither a pull request nor a comment.
template <>
std::shared_ptr<HostingAPIRequest>
VLAzureDevOpsPullRequestWriter::deleteComment(const VLServicePullRequestWriteTarget& target,
                                              Completion completion) const
{
    return m_calls.deleteComment(target.ownerName, target.repositoryName, pullRequestID(target),
                                 target.commentThreadID, QString::number(target.commentID),
                                 forwarding<bool>(std::move(completion), nothing));
}

// This instantiation has to follow the specialisations above, since a member must be specialised
// before its first instantiation. It emits the template's other members for this API.
template class VLServicePullRequestWriterFor<AzureDevOpsAPIPullRequestWrites>;
