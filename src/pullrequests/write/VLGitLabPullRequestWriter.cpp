/*
 * Turns the service-neutral pull request writes into GitLab calls, where a pull request is a merge
 * request and a comment is a note. Apart from replyToComment, the write methods pass the project's
 * owner and name to the client in m_calls, along with a completion wrapped by forwarding. The
 * wrapper gets the client's answer type and a converter, so GitLab's own types do not reach the
 * operations that read the results.
 */
#include "VLServicePullRequestWriterFor.h"

#include "VLGitLabAPIPullRequestAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServicePullRequestCommentInfo.h"
#include "VLServicePullRequestCreationInfo.h"
#include "VLServicePullRequestUpdateInfo.h"
#include "VLServicePullRequestWriteTarget.h"

namespace {

// Fills the pull request slot of the result and leaves the comment slot null; the adapter lets the
// operations read GitLab's answer through the service-neutral interface.
VLServicePullRequestWriteResult resultOfMergeRequest(const GitLabAPIMergeRequest& mergeRequest)
{
    return {std::make_shared<VLGitLabAPIPullRequestAdapter>(mergeRequest), nullptr};
}

// The reverse of resultOfMergeRequest: the pull request slot is null and the comment slot holds
// the converted note. The order of the two initializers decides which slot is filled.
VLServicePullRequestWriteResult resultOfNote(const GitLabAPINote& note)
{
    return {nullptr, VLServicePullRequestCommentInfo::commentInfoFromGitLabAPIComment(note)};
}

} // namespace

template <>
VLGitLabPullRequestWriter::VLServicePullRequestWriterFor(const VLServiceAccountCredentials& credentials)
    : m_calls(VLServiceAPIClientFactory::gitLabAPIClient(credentials))
{
}

// Has to agree with replyToComment below, which starts no request: ReplyToComment gives false,
// while DeleteComment, for example, gives true.
template <> bool VLGitLabPullRequestWriter::writes(VLServicePullRequestWriteVerb verb) const
{
    return verb != VLServicePullRequestWriteVerb::ReplyToComment;
}

template <> VLServiceAPIErrorMapper VLGitLabPullRequestWriter::errorMapper() const
{
    return VLServiceAPIErrorMapper::gitLabAPIErrorMapper();
}

template <>
VLServicePullRequestWriteErrors::ValidationStyle VLGitLabPullRequestWriter::validationStyle() const
{
    return VLServicePullRequestWriteErrors::ValidationStyle::GitLab;
}

template <>
std::shared_ptr<HostingAPIRequest>
VLGitLabPullRequestWriter::createPullRequest(const VLServicePullRequestCreationInfo& info,
                                             Completion completion) const
{
    GitLabAPIPullRequestWrites::MergeRequestFields fields;
    fields.title = info.title;
    fields.description = info.body;
    fields.sourceBranch = info.branchRefName;
    fields.targetBranch = info.baseBranchRefName;
    // The ID arrives as text but the field takes a number. toLongLong clears numeric for empty or
    // non-numeric text, so "42" sets targetProjectID to 42, while "team/app" leaves the field as
    // it was constructed.
    bool numeric = false;
    if (const qint64 projectID = info.targetRepositoryID.toLongLong(&numeric); numeric)
        fields.targetProjectID = projectID;
    return m_calls.createMergeRequest(
        info.sourceUserName, info.sourceRepositoryName, fields,
        forwarding<GitLabAPIMergeRequest>(std::move(completion), resultOfMergeRequest));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLGitLabPullRequestWriter::mergePullRequest(const VLServicePullRequestWriteTarget& target,
                                            const VLServicePullRequestMergeOptions*,
                                            Completion completion) const
{
    // The client's answer type is bool, not a merge request, which is why nothing is passed here
    // in place of resultOfMergeRequest.
    return m_calls.acceptMergeRequest(target.ownerName, target.repositoryName, target.pullRequestNumber,
                                      mergedHeadCommitHash(target),
                                      forwarding<bool>(std::move(completion), nothing));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLGitLabPullRequestWriter::closePullRequest(const VLServicePullRequestWriteTarget& target,
                                            Completion completion) const
{
    GitLabAPIPullRequestWrites::MergeRequestFields fields;
    // Closing is a field update that assigns the state event alone; title, description and target
    // branch stay unassigned, unlike in editPullRequest.
    fields.stateEvent = QStringLiteral("close");
    return m_calls.updateMergeRequest(
        target.ownerName, target.repositoryName, target.pullRequestNumber, fields,
        forwarding<GitLabAPIMergeRequest>(std::move(completion), resultOfMergeRequest));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLGitLabPullRequestWriter::editPullRequest(const VLServicePullRequestWriteTarget& target,
                                           const VLServicePullRequestUpdateInfo& info,
                                           Completion completion) const
{
    GitLabAPIPullRequestWrites::MergeRequestFields fields;
    fields.title = info.title;
    fields.description = info.body;
    fields.targetBranch = info.baseBranchRefName;
    return m_calls.updateMergeRequest(
        target.ownerName, target.repositoryName, target.pullRequestNumber, fields,
        forwarding<GitLabAPIMergeRequest>(std::move(completion), resultOfMergeRequest));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLGitLabPullRequestWriter::createComment(const VLServicePullRequestWriteTarget& target, const QString& body,
                                         Completion completion) const
{
    return m_calls.createNote(target.ownerName, target.repositoryName, target.pullRequestNumber, body,
                              forwarding<GitLabAPINote>(std::move(completion), resultOfNote));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLGitLabPullRequestWriter::replyToComment(const VLServicePullRequestWriteTarget&, const QString&,
                                          Completion) const
{
    // Starts no request and does not call the completion; writes() is false for this verb, so
    // callers can ask beforehand.
    return nullptr;
}

template <>
std::shared_ptr<HostingAPIRequest>
VLGitLabPullRequestWriter::editComment(const VLServicePullRequestWriteTarget& target, const QString& body,
                                       Completion completion) const
{
    // A note is addressed through its merge request, so target needs both the pull request number
    // and the comment ID; deleteComment relies on the same pair.
    return m_calls.updateNote(target.ownerName, target.repositoryName, target.pullRequestNumber,
                              target.commentID, body,
                              forwarding<GitLabAPINote>(std::move(completion), resultOfNote));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLGitLabPullRequestWriter::deleteComment(const VLServicePullRequestWriteTarget& target,
                                         Completion completion) const
{
    return m_calls.deleteNote(target.ownerName, target.repositoryName, target.pullRequestNumber,
                              target.commentID, forwarding<bool>(std::move(completion), nothing));
}

// Stands last because a member's explicit specialization must be declared before anything
// instantiates that member; placed above them, this line would make the program ill-formed.
template class VLServicePullRequestWriterFor<GitLabAPIPullRequestWrites>;
