/*
 * Translates the common write requests into Stash calls, as specializations of the writer
 * template's members. Each method builds the project key from the owner, addresses the repository
 * and pull request with it, and returns the request the client started. The caller's completion is
 * wrapped so that a Stash pull request, comment or plain success becomes the common result.
 * Changes to an existing pull request or comment also carry a version, which lets the server
 * refuse one made against stale data. The explicit instantiation at the end emits the class for
 * the rest of the program.
 */
#include "VLServicePullRequestWriterFor.h"

#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServicePullRequestCommentInfo.h"
#include "VLServicePullRequestCreationInfo.h"
#include "VLServicePullRequestUpdateInfo.h"
#include "VLServicePullRequestWriteTarget.h"
#include "VLStashAPIPullRequestAdapter.h"

namespace {

// Fills the pull request half of the result and leaves the comment null, so a reader of the result
// can tell which kind of answer came.
VLServicePullRequestWriteResult resultOfPullRequest(const StashAPIPullRequest& pullRequest)
{
    return {std::make_shared<VLStashAPIPullRequestAdapter>(pullRequest), nullptr};
}

// The counterpart for comments: the pull request half stays null.
VLServicePullRequestWriteResult resultOfComment(const StashAPIComment& comment)
{
    return {nullptr, VLServicePullRequestCommentInfo::commentInfoFromBitbucketServerAPIComment(comment)};
}

// A project by its key, a user's repositories by "~" and the user's slug.
QString projectKey(const QString& owner, VLServiceAccountType type)
{
    // User "ada" gives "~ada", while a project with key "TOOLS" stays "TOOLS". Without the tilde a
    // user's slug would be read as a project key.
    return type == VLServiceAccountType::User ? QLatin1Char('~') + owner : owner;
}

// The owner type of a target defaults to User, so a target whose type was not filled in is
// addressed as a user's repository.
QString projectKey(const VLServicePullRequestWriteTarget& target)
{
    return projectKey(target.ownerName, target.ownerType);
}

} // namespace

// The credentials are used only to make the client and are not kept as a member here.
template <>
VLStashPullRequestWriter::VLServicePullRequestWriterFor(const VLServiceAccountCredentials& credentials)
    : m_calls(VLServiceAPIClientFactory::stashAPIClient(credentials))
{
}

template <> bool VLStashPullRequestWriter::writes(VLServicePullRequestWriteVerb) const
{
    // Each verb has a working method below, replies included, so the argument does not matter.
    return true;
}

template <> VLServiceAPIErrorMapper VLStashPullRequestWriter::errorMapper() const
{
    return VLServiceAPIErrorMapper::stashAPIErrorMapper();
}

template <> VLServicePullRequestWriteErrors::ValidationStyle VLStashPullRequestWriter::validationStyle() const
{
    return VLServicePullRequestWriteErrors::ValidationStyle::None;
}

template <>
std::shared_ptr<HostingAPIRequest>
VLStashPullRequestWriter::createPullRequest(const VLServicePullRequestCreationInfo& info,
                                            Completion completion) const
{
    StashAPIPullRequestWrites::PullRequestFields fields;
    fields.title = info.title;
    fields.description = info.body;
    // Each ref names its own repository and project, so the source may be a fork: branch "topic"
    // in "~ada" can go to a repository of project "TOOLS".
    fields.fromRef = StashAPIPullRequestWrites::Ref{info.branchRefName, info.sourceRepositoryName,
                                                    projectKey(info.sourceUserName, info.sourceAccountType)};
    // Computed once because it is needed twice: in the target ref and in the address, as the
    // request is made on the target repository, not on the source.
    const QString target = projectKey(info.targetUserName, info.targetAccountType);
    fields.toRef = StashAPIPullRequestWrites::Ref{info.baseBranchRefName, info.targetRepositoryName, target};
    return m_calls.createPullRequest(
        target, info.targetRepositoryName, fields,
        forwarding<StashAPIPullRequest>(std::move(completion), resultOfPullRequest));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLStashPullRequestWriter::mergePullRequest(const VLServicePullRequestWriteTarget& target,
                                           const VLServicePullRequestMergeOptions*,
                                           Completion completion) const
{
    // The merge options are ignored, so the chosen merge type has no effect here. The guard
    // against a changed pull request is its version, not the head commit's hash. The answer is a
    // bare success flag, so the result stays empty.
    return m_calls.mergePullRequest(projectKey(target), target.repositoryName, target.pullRequestNumber,
                                    target.pullRequestVersion,
                                    forwarding<bool>(std::move(completion), nothing));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLStashPullRequestWriter::closePullRequest(const VLServicePullRequestWriteTarget& target,
                                           Completion completion) const
{
    // Closing is a decline in Stash, held to the pull request's version just like a merge.
    return m_calls.declinePullRequest(projectKey(target), target.repositoryName, target.pullRequestNumber,
                                      target.pullRequestVersion,
                                      forwarding<bool>(std::move(completion), nothing));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLStashPullRequestWriter::editPullRequest(const VLServicePullRequestWriteTarget& target,
                                          const VLServicePullRequestUpdateInfo& info,
                                          Completion completion) const
{
    StashAPIPullRequestWrites::PullRequestFields fields;
    fields.title = info.title;
    fields.description = info.body;
    // A version given with the edit wins over the target's: with 5 in the info and 3 in the
    // target, 5 is sent; with none in the info, 3 is sent.
    fields.version = info.version.value_or(target.pullRequestVersion);
    // The target ref is set only when the edit names a base branch; otherwise the field keeps its
    // default.
    if (info.baseBranchRefName) {
        // The owner's name decides for repository and project together, so the two never come from
        // different sources. With no name, only the branch is new and the pull request's own
        // repository is used, for example "tool" in "~ada".
        const bool named = !info.targetUserName.isEmpty();
        fields.toRef = StashAPIPullRequestWrites::Ref{
            *info.baseBranchRefName, named ? info.targetRepositoryName : target.repositoryName,
            named ? projectKey(info.targetUserName, info.targetAccountType) : projectKey(target)};
    }
    // The address is the pull request's present repository, even when the new target ref names
    // another one.
    return m_calls.updatePullRequest(
        projectKey(target), target.repositoryName, target.pullRequestNumber, fields,
        forwarding<StashAPIPullRequest>(std::move(completion), resultOfPullRequest));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLStashPullRequestWriter::createComment(const VLServicePullRequestWriteTarget& target, const QString& body,
                                        Completion completion) const
{
    // No parent is passed, which makes this a comment of its own; a reply uses the same call with
    // a parent.
    return m_calls.createComment(projectKey(target), target.repositoryName, target.pullRequestNumber, body,
                                 std::nullopt,
                                 forwarding<StashAPIComment>(std::move(completion), resultOfComment));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLStashPullRequestWriter::replyToComment(const VLServicePullRequestWriteTarget& target, const QString& body,
                                         Completion completion) const
{
    // The comment's ID goes in as the parent, so it must be filled in: its default of 0 would
    // still be sent as a parent, unlike the empty optional of a new comment. The thread ID plays
    // no part here.
    return m_calls.createComment(projectKey(target), target.repositoryName, target.pullRequestNumber, body,
                                 target.commentID,
                                 forwarding<StashAPIComment>(std::move(completion), resultOfComment));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLStashPullRequestWriter::editComment(const VLServicePullRequestWriteTarget& target, const QString& body,
                                      Completion completion) const
{
    // The version sent is the comment's own, not the pull request's; the two count separately.
    return m_calls.updateComment(projectKey(target), target.repositoryName, target.pullRequestNumber,
                                 target.commentID, target.commentVersion, body,
                                 forwarding<StashAPIComment>(std::move(completion), resultOfComment));
}

template <>
std::shared_ptr<HostingAPIRequest>
VLStashPullRequestWriter::deleteComment(const VLServicePullRequestWriteTarget& target,
                                        Completion completion) const
{
    // Deleting also needs the comment's version. The answer holds no comment, so the result is
    // empty and the caller has to know which record to remove.
    return m_calls.deleteComment(projectKey(target), target.repositoryName, target.pullRequestNumber,
                                 target.commentID, target.commentVersion,
                                 forwarding<bool>(std::move(completion), nothing));
}

// This must stay below the specializations, because a member may not be specialized after it has
// been instantiated. The extern template declaration in the file that chooses the writer relies on
// this definition when linking.
template class VLServicePullRequestWriterFor<StashAPIPullRequestWrites>;
