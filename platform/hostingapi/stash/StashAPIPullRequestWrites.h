#pragma once

#include "StashAPIClient.h"
#include "StashAPIComment.h"
#include "StashAPIPullRequest.h"

#include <optional>

// The calls that change pull requests and their conversation. A repository is named by its
// project's key ("~" and the user's slug for a personal one) and its slug; every change of a pull
// request or a comment names the version it was made against, which the server checks (409 when
// stale). A field left unset is left out of the request.
class StashAPIPullRequestWrites {
public:
    using PullRequestCompletion = HostingAPIClient::Completion<StashAPIPullRequest>;
    using CommentCompletion = HostingAPIClient::Completion<StashAPIComment>;
    using DoneCompletion = HostingAPIClient::Completion<bool>;

    // One side of a pull request: a branch of a repository of a project.
    struct Ref {
        QString branch;
        QString repositoryName;
        QString projectKey;
    };
    struct PullRequestFields {
        std::optional<QString> title;
        std::optional<QString> description;
        std::optional<Ref> fromRef;
        std::optional<Ref> toRef;
        std::optional<qint64> version;
    };

    explicit StashAPIPullRequestWrites(const StashAPIClient& client);

    std::shared_ptr<HostingAPIRequest> createPullRequest(const QString& projectKey,
                                                         const QString& repositoryName,
                                                         const PullRequestFields& fields,
                                                         PullRequestCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> updatePullRequest(const QString& projectKey,
                                                         const QString& repositoryName, qint64 pullRequestID,
                                                         const PullRequestFields& fields,
                                                         PullRequestCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> mergePullRequest(const QString& projectKey,
                                                        const QString& repositoryName, qint64 pullRequestID,
                                                        qint64 version, DoneCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> declinePullRequest(const QString& projectKey,
                                                          const QString& repositoryName, qint64 pullRequestID,
                                                          qint64 version, DoneCompletion completion) const;
    // A reply names its parent comment.
    std::shared_ptr<HostingAPIRequest> createComment(const QString& projectKey, const QString& repositoryName,
                                                     qint64 pullRequestID, const QString& body,
                                                     std::optional<qint64> parentID,
                                                     CommentCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> updateComment(const QString& projectKey, const QString& repositoryName,
                                                     qint64 pullRequestID, qint64 commentID, qint64 version,
                                                     const QString& body, CommentCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> deleteComment(const QString& projectKey, const QString& repositoryName,
                                                     qint64 pullRequestID, qint64 commentID, qint64 version,
                                                     DoneCompletion completion) const;

private:
    StashAPIClient m_client;
};
