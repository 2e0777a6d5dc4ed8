/*
 * Declares a writer for Stash that implements the common write interface directly and holds the
 * Stash calls as a member. Callers reach it through the base class, choosing what to change by a
 * target, and by an info or a text where there is new content. Each write returns a request and
 * reports its outcome through the completion.
 */
#pragma once

#include "StashAPIPullRequestWrites.h"
#include "VLServicePullRequestWriter.h"

// Pull requests of a repository of a project, or of a user ("~" and the user's slug); every change
// names the version it was made against; declining closes one; a reply names the comment it answers.
class VLStashPullRequestWriter : public VLServicePullRequestWriter {
public:
    // Explicit, so that credentials are not silently turned into a writer where one is expected.
    explicit VLStashPullRequestWriter(const VLServiceAccountCredentials& credentials);

    bool writes(VLServicePullRequestWriteVerb verb) const override;
    VLServiceAPIErrorMapper errorMapper() const override;
    VLServicePullRequestWriteErrors::ValidationStyle validationStyle() const override;
    std::shared_ptr<HostingAPIRequest> createPullRequest(const VLServicePullRequestCreationInfo& info,
                                                         Completion completion) const override;
    // The options are a pointer, so a caller without any can pass null.
    std::shared_ptr<HostingAPIRequest> mergePullRequest(const VLServicePullRequestWriteTarget& target,
                                                        const VLServicePullRequestMergeOptions* options,
                                                        Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> closePullRequest(const VLServicePullRequestWriteTarget& target,
                                                        Completion completion) const override;
    // The target says which pull request to change, the info what to change in it.
    std::shared_ptr<HostingAPIRequest> editPullRequest(const VLServicePullRequestWriteTarget& target,
                                                       const VLServicePullRequestUpdateInfo& info,
                                                       Completion completion) const override;
    // The comment does not exist yet, so the target's comment fields have no meaning for this
    // call.
    std::shared_ptr<HostingAPIRequest> createComment(const VLServicePullRequestWriteTarget& target,
                                                     const QString& body,
                                                     Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> replyToComment(const VLServicePullRequestWriteTarget& target,
                                                      const QString& body,
                                                      Completion completion) const override;
    // The target must carry the comment's ID and version, whose defaults of 0 and -1 name no
    // loaded comment.
    std::shared_ptr<HostingAPIRequest> editComment(const VLServicePullRequestWriteTarget& target,
                                                   const QString& body, Completion completion) const override;
    std::shared_ptr<HostingAPIRequest> deleteComment(const VLServicePullRequestWriteTarget& target,
                                                     Completion completion) const override;

private:
    // Held by value, so the full type must be included above. The write methods are const and can
    // call only its const members.
    StashAPIPullRequestWrites m_calls;
};
