/*
 * Declares the Bitbucket implementation of the common pull request writer interface. A target
 * names the repository, the pull request and, for comment writes, the comment; the completion
 * receives the outcome while the returned handle stands for the running request. The methods are
 * const and share one call object, which the constructor sets up from the account's credentials.
 */
#pragma once

#include "BitbucketAPIPullRequestWrites.h"
#include "VLServicePullRequestWriter.h"

// Pull requests of a repository named by its owner's UUID; declining closes one; a reply names the
// comment it answers.
class VLBitbucketPullRequestWriter : public VLServicePullRequestWriter {
public:
    // Marked explicit, so a writer is made from credentials only where the code asks for it.
    explicit VLBitbucketPullRequestWriter(const VLServiceAccountCredentials& credentials);

    bool writes(VLServicePullRequestWriteVerb verb) const override;
    VLServiceAPIErrorMapper errorMapper() const override;
    VLServicePullRequestWriteErrors::ValidationStyle validationStyle() const override;
    // Takes a creation info instead of a target, because there is no pull request number to
    // address yet.
    std::shared_ptr<HostingAPIRequest> createPullRequest(const VLServicePullRequestCreationInfo& info,
                                                         Completion completion) const override;
    // The options decide the merge strategy; the completion learns of success without getting a
    // pull request back.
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
    // The comment ID in the target means the comment being answered here, but the comment being
    // changed or removed in the two methods that follow.
    std::shared_ptr<HostingAPIRequest> replyToComment(const VLServicePullRequestWriteTarget& target,
                                                      const QString& body,
                                                      Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> editComment(const VLServicePullRequestWriteTarget& target,
                                                   const QString& body, Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> deleteComment(const VLServicePullRequestWriteTarget& target,
                                                     Completion completion) const override;

private:
    // Kept for the writer's lifetime, so the credentials given at construction apply to its later
    // writes; another account needs another writer.
    BitbucketAPIPullRequestWrites m_calls;
};
