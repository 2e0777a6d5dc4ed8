#pragma once

#include "AzureDevOpsAPIPullRequestWrites.h"
#include "BitbucketAPIPullRequestWrites.h"
#include "GitHubAPIPullRequestWrites.h"
#include "GitLabAPIPullRequestWrites.h"
#include "StashAPIPullRequestWrites.h"
#include "VLServicePullRequestWriter.h"

// The writer of one service, over that service's write calls: the interface is declared here once
// for every service, and each service's file defines the members for its calls and instantiates
// the writer there.
template <class Calls> class VLServicePullRequestWriterFor final : public VLServicePullRequestWriter {
public:
    explicit VLServicePullRequestWriterFor(const VLServiceAccountCredentials& credentials);

    bool writes(VLServicePullRequestWriteVerb verb) const override;
    VLServiceAPIErrorMapper errorMapper() const override;
    VLServicePullRequestWriteErrors::ValidationStyle validationStyle() const override;
    std::shared_ptr<HostingAPIRequest> createPullRequest(const VLServicePullRequestCreationInfo& info,
                                                         Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> mergePullRequest(const VLServicePullRequestWriteTarget& target,
                                                        const VLServicePullRequestMergeOptions* options,
                                                        Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> closePullRequest(const VLServicePullRequestWriteTarget& target,
                                                        Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> editPullRequest(const VLServicePullRequestWriteTarget& target,
                                                       const VLServicePullRequestUpdateInfo& info,
                                                       Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> createComment(const VLServicePullRequestWriteTarget& target,
                                                     const QString& body,
                                                     Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> replyToComment(const VLServicePullRequestWriteTarget& target,
                                                      const QString& body,
                                                      Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> editComment(const VLServicePullRequestWriteTarget& target,
                                                   const QString& body, Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> deleteComment(const VLServicePullRequestWriteTarget& target,
                                                     Completion completion) const override;

private:
    Calls m_calls;
};

// Pull requests in the repository the target names; the head of a fork as "owner:branch". The
// conversation is the issue's, so a comment is named by its ID alone; there are no replies.
using VLGitHubPullRequestWriter = VLServicePullRequestWriterFor<GitHubAPIPullRequestWrites>;
// Merge requests: a new one is made in the project of its source branch and names the target
// project by its ID; merging sends no options; closing and editing are updates of its fields; there
// are no replies.
using VLGitLabPullRequestWriter = VLServicePullRequestWriterFor<GitLabAPIPullRequestWrites>;
// Pull requests of a repository named by its owner's UUID; declining closes one; a reply names the
// comment it answers.
using VLBitbucketPullRequestWriter = VLServicePullRequestWriterFor<BitbucketAPIPullRequestWrites>;
// Pull requests of a repository of a project, or of a user ("~" and the user's slug); every change
// names the version it was made against; declining closes one; a reply names the comment it answers.
using VLStashPullRequestWriter = VLServicePullRequestWriterFor<StashAPIPullRequestWrites>;
// Pull requests of a repository of a project, branches as full ref names; merging completes one at
// the head commit it had, closing abandons it; a new comment opens a thread, a reply answers one
// comment of its thread, and comments are addressed by their thread.
using VLAzureDevOpsPullRequestWriter = VLServicePullRequestWriterFor<AzureDevOpsAPIPullRequestWrites>;
