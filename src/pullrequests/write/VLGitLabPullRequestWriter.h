/*
 * Declares the GitLab side of the service-neutral writer interface. An operation calls one write
 * method with its target and a completion; the method returns the request it started, and the
 * outcome arrives through the completion. The client is the only state declared here, and the
 * methods are const, so one write leaves no data in this class for the next.
 */
#pragma once

#include "GitLabAPIPullRequestWrites.h"
#include "VLServicePullRequestWriter.h"

// Merge requests: a new one is made in the project of its source branch and names the target
// project by its ID; merging sends no options; closing and editing are updates of its fields.
class VLGitLabPullRequestWriter : public VLServicePullRequestWriter {
public:
    explicit VLGitLabPullRequestWriter(const VLServiceAccountCredentials& credentials);

    // This and validationStyle start no request; they select the GitLab variants of error mapping
    // and validation messages for code that works with any service.
    VLServiceAPIErrorMapper errorMapper() const override;
    VLServicePullRequestWriteErrors::ValidationStyle validationStyle() const override;
    std::shared_ptr<HostingAPIRequest> createPullRequest(const VLServicePullRequestCreationInfo& info,
                                                         Completion completion) const override;
    // The options pointer belongs to the shared signature and is not read for GitLab, so null and
    // non-null lead to the same merge.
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
    std::shared_ptr<HostingAPIRequest> editComment(const VLServicePullRequestWriteTarget& target,
                                                   const QString& body, Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> deleteComment(const VLServicePullRequestWriteTarget& target,
                                                     Completion completion) const override;

private:
    // Built from the credentials at construction and not replaced afterwards; writing with another
    // account takes another writer.
    GitLabAPIPullRequestWrites m_calls;
};
