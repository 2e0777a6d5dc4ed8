#pragma once

#include "BitbucketAPIClient.h"
#include "BitbucketAPIComment.h"
#include "BitbucketAPIPullRequest.h"

// The pull-request calls, over the client's own requests: a repository's list and a pull request's
// comments, a page at a time, their next pages by the URL an answer names; one pull request by ID.
class BitbucketAPIPullRequests {
public:
    using PullRequestsCompletion = HostingAPIClient::Completion<QList<BitbucketAPIPullRequest>>;
    // The service's own JSON object of a pull request, as it answered.
    using RecordCompletion = HostingAPIClient::Completion<QJsonObject>;
    using PullRequestCompletion = HostingAPIClient::Completion<BitbucketAPIPullRequest>;
    using CommentsCompletion = HostingAPIClient::Completion<QList<BitbucketAPIComment>>;

    explicit BitbucketAPIPullRequests(const BitbucketAPIClient& client);

    // The owner by UUID or workspace slug; the open pull requests.
    std::shared_ptr<HostingAPIRequest>
    fetchAllPullRequestsForUserWithUserID(const QString& userID, const QString& repositoryName,
                                          PullRequestsCompletion completion,
                                          HostingAPIClient::PagingHandler nextPage) const;
    // A next page a list named; answered with code 1 when it lies outside the API's address.
    std::shared_ptr<HostingAPIRequest>
    fetchAllPullRequestsWithPaginationURL(const QUrl& URL, PullRequestsCompletion completion,
                                          HostingAPIClient::PagingHandler nextPage) const;
    std::shared_ptr<HostingAPIRequest> fetchPullRequestRecordForUserWithUserID(const QString& userID,
                                                                               const QString& repositoryName,
                                                                               qint64 pullRequestID,
                                                                               RecordCompletion completion) const;

    std::shared_ptr<HostingAPIRequest> fetchPullRequestForUserWithUserID(const QString& userID,
                                                                         const QString& repositoryName,
                                                                         qint64 pullRequestID,
                                                                         PullRequestCompletion completion) const;
    std::shared_ptr<HostingAPIRequest>
    fetchAllCommentsForUserWithUserID(const QString& userID, const QString& repositoryName,
                                      qint64 pullRequestID, CommentsCompletion completion,
                                      HostingAPIClient::PagingHandler nextPage) const;
    std::shared_ptr<HostingAPIRequest>
    fetchAllCommentsWithPaginationURL(const QUrl& URL, CommentsCompletion completion,
                                      HostingAPIClient::PagingHandler nextPage) const;

private:
    BitbucketAPIClient m_client;
};
