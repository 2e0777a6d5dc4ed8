#pragma once

#include "AzureDevOpsAPIClient.h"
#include "AzureDevOpsAPIPullRequest.h"
#include "AzureDevOpsAPIPullRequestCommentThread.h"

#include <optional>

// The calls that change pull requests and their conversation. Branches are full ref names; a pull
// request is completed (merged) or abandoned (closed) by its status, completing names the head
// commit it was reviewed at; a new comment opens a thread, a reply is a comment of the thread
// that names the comment it answers. A field left unset is left out of the request.
class AzureDevOpsAPIPullRequestWrites {
public:
    using PullRequestCompletion = HostingAPIClient::Completion<AzureDevOpsAPIPullRequest>;
    using ThreadCompletion = HostingAPIClient::Completion<AzureDevOpsAPIPullRequestCommentThread>;
    using CommentCompletion = HostingAPIClient::Completion<AzureDevOpsAPIPullRequestComment>;
    using DoneCompletion = HostingAPIClient::Completion<bool>;

    struct PullRequestFields {
        std::optional<QString> title;
        std::optional<QString> description;
        std::optional<QString> sourceRefName;
        std::optional<QString> targetRefName;
        // The repository of the head branch when it is a fork of the target (creation only).
        std::optional<QString> forkSourceRepositoryID;
    };

    explicit AzureDevOpsAPIPullRequestWrites(const AzureDevOpsAPIClient& client);

    std::shared_ptr<HostingAPIRequest> createPullRequest(const QString& project, const QString& repositoryName,
                                                         const PullRequestFields& fields,
                                                         PullRequestCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> updatePullRequest(const QString& project, const QString& repositoryName,
                                                         const QString& pullRequestID,
                                                         const PullRequestFields& fields,
                                                         PullRequestCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> completePullRequest(const QString& project,
                                                           const QString& repositoryName,
                                                           const QString& pullRequestID,
                                                           const QString& headCommitHash,
                                                           PullRequestCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> abandonPullRequest(const QString& project, const QString& repositoryName,
                                                          const QString& pullRequestID,
                                                          PullRequestCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> createThread(const QString& project, const QString& repositoryName,
                                                    const QString& pullRequestID, const QString& content,
                                                    ThreadCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> createComment(const QString& project, const QString& repositoryName,
                                                     const QString& pullRequestID, const QString& threadID,
                                                     qint64 parentCommentID, const QString& content,
                                                     CommentCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> updateComment(const QString& project, const QString& repositoryName,
                                                     const QString& pullRequestID, const QString& threadID,
                                                     const QString& commentID, const QString& content,
                                                     CommentCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> deleteComment(const QString& project, const QString& repositoryName,
                                                     const QString& pullRequestID, const QString& threadID,
                                                     const QString& commentID, DoneCompletion completion) const;

private:
    AzureDevOpsAPIClient m_client;
};
