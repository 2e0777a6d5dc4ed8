/*
 * Declares the GitHub implementation of the common pull request writer interface. A write starts a
 * request, returns a shared handle to it and reports the outcome through the completion. The class
 * adds no override for replying or for the verb query, so both stay as the base class has them.
 * One call object, built from the credentials, serves the methods.
 */
#pragma once

#include "GitHubAPIPullRequestWrites.h"
#include "VLServicePullRequestWriter.h"

// Pull requests in the repository the target names; the head of a fork as "owner:branch". The
// conversation is the issue's, so a comment is named by its ID alone.
class VLGitHubPullRequestWriter : public VLServicePullRequestWriter {
public:
    // Marked explicit to rule out an implicit conversion from credentials.
    explicit VLGitHubPullRequestWriter(const VLServiceAccountCredentials& credentials);

    VLServiceAPIErrorMapper errorMapper() const override;
    VLServicePullRequestWriteErrors::ValidationStyle validationStyle() const override;
    std::shared_ptr<HostingAPIRequest> createPullRequest(const VLServicePullRequestCreationInfo& info,
                                                         Completion completion) const override;
    // The target should carry the head commit the user saw, since the merge is tied to a commit
    // hash taken from it.
    std::shared_ptr<HostingAPIRequest> mergePullRequest(const VLServicePullRequestWriteTarget& target,
                                                        const VLServicePullRequestMergeOptions* options,
                                                        Completion completion) const override;
    // Gives the closed pull request to the completion, whereas a merge gives none.
    std::shared_ptr<HostingAPIRequest> closePullRequest(const VLServicePullRequestWriteTarget& target,
                                                        Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> editPullRequest(const VLServicePullRequestWriteTarget& target,
                                                       const VLServicePullRequestUpdateInfo& info,
                                                       Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> createComment(const VLServicePullRequestWriteTarget& target,
                                                     const QString& body,
                                                     Completion completion) const override;
    // Needs the owner, repository and comment ID of the target; the pull request number plays no
    // part.
    std::shared_ptr<HostingAPIRequest> editComment(const VLServicePullRequestWriteTarget& target,
                                                   const QString& body, Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> deleteComment(const VLServicePullRequestWriteTarget& target,
                                                     Completion completion) const override;

private:
    // A value member, so the writer owns it and const methods can use only its const calls.
    GitHubAPIPullRequestWrites m_calls;
};
