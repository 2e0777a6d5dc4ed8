#pragma once

#include "BitbucketAPIClient.h"
#include "BitbucketAPIComment.h"
#include "BitbucketAPIPullRequest.h"

#include <optional>

// The calls that change pull requests and their conversation. A repository is named by its
// owner's UUID (or workspace slug) and its slug; a field left unset is left out of the request.
class BitbucketAPIPullRequestWrites {
public:
    using PullRequestCompletion = HostingAPIClient::Completion<BitbucketAPIPullRequest>;
    using CommentCompletion = HostingAPIClient::Completion<BitbucketAPIComment>;
    using DoneCompletion = HostingAPIClient::Completion<bool>;

    struct PullRequestFields {
        std::optional<QString> title;
        std::optional<QString> description;
        std::optional<QString> sourceBranch;
        // The head's repository by its UUID, when it is another than the target.
        std::optional<QString> sourceRepositoryID;
        std::optional<QString> destinationBranch;
    };

    explicit BitbucketAPIPullRequestWrites(const BitbucketAPIClient& client);

    std::shared_ptr<HostingAPIRequest> createPullRequest(const QString& ownerID,
                                                         const QString& repositoryName,
                                                         const PullRequestFields& fields,
                                                         PullRequestCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> updatePullRequest(const QString& ownerID,
                                                         const QString& repositoryName, qint64 pullRequestID,
                                                         const PullRequestFields& fields,
                                                         PullRequestCompletion completion) const;
    // The strategy ("merge_commit", "squash") or none for the repository's default.
    std::shared_ptr<HostingAPIRequest> mergePullRequest(const QString& ownerID, const QString& repositoryName,
                                                        qint64 pullRequestID, const QString& mergeStrategy,
                                                        DoneCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> declinePullRequest(const QString& ownerID,
                                                          const QString& repositoryName, qint64 pullRequestID,
                                                          DoneCompletion completion) const;
    // A reply names its parent comment.
    std::shared_ptr<HostingAPIRequest> createComment(const QString& ownerID, const QString& repositoryName,
                                                     qint64 pullRequestID, const QString& body,
                                                     std::optional<qint64> parentID,
                                                     CommentCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> updateComment(const QString& ownerID, const QString& repositoryName,
                                                     qint64 pullRequestID, qint64 commentID,
                                                     const QString& body, CommentCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> deleteComment(const QString& ownerID, const QString& repositoryName,
                                                     qint64 pullRequestID, qint64 commentID,
                                                     DoneCompletion completion) const;

private:
    BitbucketAPIClient m_client;
};
