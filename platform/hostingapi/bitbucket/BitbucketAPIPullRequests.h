#pragma once

#include "BitbucketAPIClient.h"
#include "BitbucketAPIPullRequest.h"

// The pull-request calls, over the client's own requests: a repository's list, a page at a time,
// its next pages by the URL an answer names.
class BitbucketAPIPullRequests {
public:
    using PullRequestsCompletion = HostingAPIClient::Completion<QList<BitbucketAPIPullRequest>>;
    // The service's own JSON object of a pull request, as it answered.
    using RecordCompletion = HostingAPIClient::Completion<QJsonObject>;

    explicit BitbucketAPIPullRequests(const BitbucketAPIClient& client);

    // The owner by UUID or workspace slug; the open pull requests.
    std::shared_ptr<HostingAPIRequest>
    fetchAllPullRequestsForUserWithUserID(const QString& userID, const QString& repositoryName,
                                          PullRequestsCompletion completion) const;
    // A next page a list named; answered with code 1 when it lies outside the API's address.
    std::shared_ptr<HostingAPIRequest>
    fetchAllPullRequestsWithPaginationURL(const QUrl& URL, PullRequestsCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> fetchPullRequestRecordForUserWithUserID(const QString& userID,
                                                                               const QString& repositoryName,
                                                                               qint64 pullRequestID,
                                                                               RecordCompletion completion) const;

private:
    BitbucketAPIClient m_client;
};
