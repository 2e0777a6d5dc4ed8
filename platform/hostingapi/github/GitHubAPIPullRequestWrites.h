#pragma once

#include "GitHubAPIClient.h"
#include "GitHubAPIComment.h"
#include "GitHubAPIPullRequest.h"

#include <optional>

// The calls that change pull requests and their conversation. A field left unset is left out of
// the request, never sent empty.
class GitHubAPIPullRequestWrites {
public:
    using PullRequestCompletion = HostingAPIClient::Completion<GitHubAPIPullRequest>;
    using CommentCompletion = HostingAPIClient::Completion<GitHubAPIComment>;
    // An accepted call whose answer carries nothing the caller reads.
    using DoneCompletion = HostingAPIClient::Completion<bool>;

    struct PullRequestFields {
        std::optional<QString> title;
        std::optional<QString> body;
        // "owner:branch" for a head in a fork.
        std::optional<QString> head;
        std::optional<QString> base;
        // "open" or "closed".
        std::optional<QString> state;
    };

    explicit GitHubAPIPullRequestWrites(const GitHubAPIClient& client);

    std::shared_ptr<HostingAPIRequest> createPullRequest(const QString& ownerName,
                                                         const QString& repositoryName,
                                                         const PullRequestFields& fields,
                                                         PullRequestCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> updatePullRequest(const QString& ownerName,
                                                         const QString& repositoryName, qint64 number,
                                                         const PullRequestFields& fields,
                                                         PullRequestCompletion completion) const;
    // The method ("merge", "squash", "rebase") or none for the repository's default. With a head
    // hash, the service refuses (409) once the head is another commit; none merges whatever it is.
    std::shared_ptr<HostingAPIRequest> mergePullRequest(const QString& ownerName,
                                                        const QString& repositoryName, qint64 number,
                                                        const QString& mergeMethod, const QString& headHash,
                                                        DoneCompletion completion) const;
    // The conversation is the of the same number; a comment is then named by its ID alone.
    std::shared_ptr<HostingAPIRequest> createComment(const QString& ownerName, const QString& repositoryName,
                                                     qint64 number, const QString& body,
                                                     CommentCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> updateComment(const QString& ownerName, const QString& repositoryName,
                                                     qint64 commentID, const QString& body,
                                                     CommentCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> deleteComment(const QString& ownerName, const QString& repositoryName,
                                                     qint64 commentID, DoneCompletion completion) const;

private:
    GitHubAPIClient m_client;
};
