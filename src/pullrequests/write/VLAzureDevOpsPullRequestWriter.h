/*
 * Declares the Azure DevOps implementation of the common pull request writer interface. Callers
 * describe a write with a target or an info object and a completion, and get back a shared handle
 * to the request that was started. The outcome goes to the completion, not to the return value.
 * The API call object built from the credentials is the one piece of state the methods share.
 */
#pragma once

#include "AzureDevOpsAPIPullRequestWrites.h"
#include "VLServicePullRequestWriter.h"

// Pull requests of a repository of a project, branches as full ref names; merging completes one at
// the head commit it had, closing abandons it; a new comment opens a thread, a reply answers one
// comment of its thread, and comments are addressed by their thread.
class VLAzureDevOpsPullRequestWriter : public VLServicePullRequestWriter {
public:
    // Marked explicit so that credentials don't turn into a writer by an implicit conversion.
    explicit VLAzureDevOpsPullRequestWriter(const VLServiceAccountCredentials& credentials);

    bool writes(VLServicePullRequestWriteVerb verb) const override;
    VLServiceAPIErrorMapper errorMapper() const override;
    VLServicePullRequestWriteErrors::ValidationStyle validationStyle() const override;
    std::shared_ptr<HostingAPIRequest> createPullRequest(const VLServicePullRequestCreationInfo& info,
                                                         Completion completion) const override;
    // The options belong to the common interface; which commit is merged depends on the head
    // commit hash in the target.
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
    // The target must carry a thread ID as well as a comment ID, as it must for editing and
    // deleting.
    std::shared_ptr<HostingAPIRequest> replyToComment(const VLServicePullRequestWriteTarget& target,
                                                      const QString& body,
                                                      Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> editComment(const VLServicePullRequestWriteTarget& target,
                                                   const QString& body, Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> deleteComment(const VLServicePullRequestWriteTarget& target,
                                                     Completion completion) const override;

private:
    // Held by value and used from const methods, so the calls made on it must be const too.
    AzureDevOpsAPIPullRequestWrites m_calls;
};
