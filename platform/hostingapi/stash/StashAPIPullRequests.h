#pragma once

#include "StashAPIClient.h"
#include "StashAPIComment.h"
#include "StashAPIPullRequest.h"

// The pull-request calls, over the client's own requests: a repository's open pull requests and a
// pull request's conversation, a page at a time from an offset, and one pull request by ID. A
// personal repository's project is "~" and the user's slug.
class StashAPIPullRequests {
public:
    using PullRequestsCompletion = HostingAPIClient::Completion<QList<StashAPIPullRequest>>;
    // The service's own JSON object of a pull request, as it answered.
    using RecordCompletion = HostingAPIClient::Completion<QJsonObject>;
    using PullRequestCompletion = HostingAPIClient::Completion<StashAPIPullRequest>;
    // One page of activities: the threads begun there, and how many activities it held.
    struct CommentsPage {
        QList<StashAPIComment> threads;
        qsizetype activityCount = 0;
    };
    using CommentsCompletion = HostingAPIClient::Completion<CommentsPage>;

    explicit StashAPIPullRequests(const StashAPIClient& client);

    std::shared_ptr<HostingAPIRequest> fetchAllPullRequestsForProjectWithName(
        const QString& projectKey, const QString& repositoryName, const StashAPIClient::PageOptions& options,
        PullRequestsCompletion completion, HostingAPIClient::PagingHandler nextPage) const;
    std::shared_ptr<HostingAPIRequest> fetchAllPullRequestsForUserWithName(
        const QString& userSlug, const QString& repositoryName, const StashAPIClient::PageOptions& options,
        PullRequestsCompletion completion, HostingAPIClient::PagingHandler nextPage) const;
    std::shared_ptr<HostingAPIRequest> fetchPullRequestRecordForProjectWithName(const QString& projectKey,
                                                                                const QString& repositoryName,
                                                                                qint64 pullRequestID,
                                                                                RecordCompletion completion) const;

    std::shared_ptr<HostingAPIRequest> fetchPullRequestForProjectWithName(const QString& projectKey,
                                                                          const QString& repositoryName,
                                                                          qint64 pullRequestID,
                                                                          PullRequestCompletion completion) const;
    // The conversation's threads, each comment with its replies beneath it, from the pull
    // request's activities (what was commented, once per thread).
    std::shared_ptr<HostingAPIRequest>
    fetchAllCommentsForProjectWithName(const QString& projectKey, const QString& repositoryName,
                                       qint64 pullRequestID, const StashAPIClient::PageOptions& options,
                                       CommentsCompletion completion,
                                       HostingAPIClient::PagingHandler nextPage) const;

private:
    StashAPIClient m_client;
};
