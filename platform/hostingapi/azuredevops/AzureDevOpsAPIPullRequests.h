#pragma once

#include "AzureDevOpsAPIClient.h"
#include "AzureDevOpsAPIPullRequest.h"
#include "AzureDevOpsAPIPullRequestCommentThread.h"

// The pull-request calls, over the client's own requests: a repository's pull requests and one
// pull request's comment threads, a page at a time by continuation token (empty: the first), and
// one pull request by its ID. A project is named by its name or its ID, a repository likewise.
class AzureDevOpsAPIPullRequests {
public:
    using PullRequestsCompletion = HostingAPIClient::Completion<QList<AzureDevOpsAPIPullRequest>>;
    using PullRequestCompletion = HostingAPIClient::Completion<AzureDevOpsAPIPullRequest>;
    using ThreadsCompletion = HostingAPIClient::Completion<QList<AzureDevOpsAPIPullRequestCommentThread>>;
    using RecordCompletion = HostingAPIClient::Completion<QJsonObject>;

    explicit AzureDevOpsAPIPullRequests(const AzureDevOpsAPIClient& client);

    std::shared_ptr<HostingAPIRequest>
    fetchAllPullRequestsForProjectID(const QString& project, const QString& repositoryName,
                                     const QString& continuationToken, PullRequestsCompletion completion,
                                     HostingAPIClient::PagingHandler nextPage) const;
    std::shared_ptr<HostingAPIRequest> fetchPullRequestForProjectID(const QString& project,
                                                                    const QString& repositoryName,
                                                                    const QString& pullRequestID,
                                                                    PullRequestCompletion completion) const;
    // The same pull request as the service wrote it, every field kept.
    std::shared_ptr<HostingAPIRequest> fetchPullRequestRecordForProjectID(const QString& project,
                                                                          const QString& repositoryName,
                                                                          const QString& pullRequestID,
                                                                          RecordCompletion completion) const;
    std::shared_ptr<HostingAPIRequest>
    fetchPullRequestThreadsForProjectID(const QString& project, const QString& repositoryName,
                                        const QString& pullRequestID, const QString& continuationToken,
                                        ThreadsCompletion completion,
                                        HostingAPIClient::PagingHandler nextPage) const;

    // The path of a repository's pull requests, for the calls that change them.
    static QStringList pullRequestsPath(const QString& project, const QString& repositoryName);

private:
    AzureDevOpsAPIClient m_client;
};
