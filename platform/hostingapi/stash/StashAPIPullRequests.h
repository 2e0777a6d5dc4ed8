#pragma once

#include "StashAPIClient.h"
#include "StashAPIPullRequest.h"

// The pull-request calls, over the client's own requests: a repository's open pull requests,
// a page at a time from an offset. A personal repository's project is "~" and the user's slug.
class StashAPIPullRequests {
public:
    using PullRequestsCompletion = HostingAPIClient::Completion<QList<StashAPIPullRequest>>;
    // The service's own JSON object of a pull request, as it answered.
    using RecordCompletion = HostingAPIClient::Completion<QJsonObject>;

    explicit StashAPIPullRequests(const StashAPIClient& client);

    std::shared_ptr<HostingAPIRequest>
    fetchAllPullRequestsForProjectWithName(const QString& projectKey, const QString& repositoryName,
                                           const StashAPIClient::PageOptions& options,
                                           PullRequestsCompletion completion) const;
    std::shared_ptr<HostingAPIRequest>
    fetchAllPullRequestsForUserWithName(const QString& userSlug, const QString& repositoryName,
                                        const StashAPIClient::PageOptions& options,
                                        PullRequestsCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> fetchPullRequestRecordForProjectWithName(const QString& projectKey,
                                                                                const QString& repositoryName,
                                                                                qint64 pullRequestID,
                                                                                RecordCompletion completion) const;

private:
    StashAPIClient m_client;
};
