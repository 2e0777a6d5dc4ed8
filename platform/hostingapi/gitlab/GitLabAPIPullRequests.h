#pragma once

#include "GitLabAPIClient.h"
#include "GitLabAPIMergeRequest.h"
#include "GitLabAPINote.h"

// The merge-request calls, over the client's own requests. A project is named by its owner's path and
// its own, one path segment; a version 3 server names a merge request by its ID, a later one by
// its number in the project.
class GitLabAPIPullRequests {
public:
    using PullRequestCompletion = HostingAPIClient::Completion<GitLabAPIMergeRequest>;
    using PullRequestsCompletion = HostingAPIClient::Completion<QList<GitLabAPIMergeRequest>>;
    using ProjectCompletion = HostingAPIClient::Completion<GitLabAPIProject>;
    using NotesCompletion = HostingAPIClient::Completion<QList<GitLabAPINote>>;
    // The service's own JSON object of a merge request, as it answered.
    using RecordCompletion = HostingAPIClient::Completion<QJsonObject>;

    explicit GitLabAPIPullRequests(const GitLabAPIClient& client);

    // Every state, a page at a time.
    std::shared_ptr<HostingAPIRequest> fetchAllPullRequestsForProject(
        const QString& ownerName, const QString& projectName, const GitLabAPIClient::PageOptions& options,
        PullRequestsCompletion completion, HostingAPIClient::PagingHandler nextPage) const;
    std::shared_ptr<HostingAPIRequest> fetchPullRequestForProject(const QString& ownerName,
                                                                  const QString& projectName, qint64 number,
                                                                  PullRequestCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> fetchPullRequestRecordForProject(const QString& ownerName,
                                                                        const QString& projectName,
                                                                        qint64 number,
                                                                        RecordCompletion completion) const;
    // The notes of a merge request, oldest first, a page at a time.
    std::shared_ptr<HostingAPIRequest>
    fetchAllNotesForPullRequest(const QString& ownerName, const QString& projectName, qint64 number,
                                const GitLabAPIClient::PageOptions& options, NotesCompletion completion,
                                HostingAPIClient::PagingHandler nextPage) const;
    std::shared_ptr<HostingAPIRequest> fetchProjectWithID(qint64 projectID,
                                                          ProjectCompletion completion) const;

private:
    GitLabAPIClient m_client;
};
