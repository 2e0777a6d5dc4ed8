#pragma once

#include "GitHubAPIClient.h"
#include "GitHubAPIComment.h"
#include "GitHubAPIPullRequest.h"

// The pull-request calls, over the client's own requests. The list holds the open pull requests; its
// pages follow the "Link" header.
class GitHubAPIPullRequests {
public:
    using PullRequestCompletion = HostingAPIClient::Completion<GitHubAPIPullRequest>;
    using PullRequestsCompletion = HostingAPIClient::Completion<QList<GitHubAPIPullRequest>>;
    using CommentsCompletion = HostingAPIClient::Completion<QList<GitHubAPIComment>>;
    // The service's own JSON object of a pull request, as it answered.
    using RecordCompletion = HostingAPIClient::Completion<QJsonObject>;

    explicit GitHubAPIPullRequests(const GitHubAPIClient& client);

    std::shared_ptr<HostingAPIRequest> fetchAllPullRequestsForRepository(
        const QString& ownerName, const QString& repositoryName, const GitHubAPIClient::PageOptions& options,
        PullRequestsCompletion completion, HostingAPIClient::PagingHandler nextPage) const;
    std::shared_ptr<HostingAPIRequest> fetchPullRequestForRepository(const QString& ownerName,
                                                                     const QString& repositoryName,
                                                                     qint64 number,
                                                                     PullRequestCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> fetchPullRequestRecordForRepository(const QString& ownerName,
                                                                           const QString& repositoryName,
                                                                           qint64 number,
                                                                           RecordCompletion completion) const;

    // The conversation: the comments of the issue of that number, oldest first.
    std::shared_ptr<HostingAPIRequest>
    fetchAllCommentsForIssue(const QString& ownerName, const QString& repositoryName, qint64 number,
                             const GitHubAPIClient::PageOptions& options, CommentsCompletion completion,
                             HostingAPIClient::PagingHandler nextPage) const;

private:
    GitHubAPIClient m_client;
};
