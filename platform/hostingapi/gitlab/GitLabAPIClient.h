#pragma once

#include "GitLabAPICredentials.h"
#include "GitLabAPIGroup.h"
#include "GitLabAPIProject.h"
#include "GitLabAPIUser.h"
#include "HostingAPIClient.h"

#include <QList>

inline constexpr char GitLabAPIErrorDomain[] = "GitLabAPIErrorDomain";

// The calls Velto makes of a server's REST API, version 4 or 3. Lists come a page at a time; the
// response tells the next page from "X-Next-Page".
class GitLabAPIClient {
public:
    struct PageOptions {
        qint64 page = 1;
        qint64 itemsPerPage = 100;
    };
    using UserCompletion = HostingAPIClient::Completion<GitLabAPIUser>;
    using GroupCompletion = HostingAPIClient::Completion<GitLabAPIGroup>;
    using ProjectCompletion = HostingAPIClient::Completion<GitLabAPIProject>;
    using GroupsCompletion = HostingAPIClient::Completion<QList<GitLabAPIGroup>>;
    using ProjectsCompletion = HostingAPIClient::Completion<QList<GitLabAPIProject>>;

    explicit GitLabAPIClient(const GitLabAPICredentials& credentials);
    static HostingAPIErrorDomain errorDomain();

    const GitLabAPICredentials& credentials() const { return m_credentials; }
    // The authenticated transport with the service's dialect, for the calls of other classes.
    const HostingAPIClient& transport() const { return m_client; }

    std::shared_ptr<HostingAPIRequest> fetchCurrentUser(UserCompletion completion) const;
    // The projects the user is a member of; pagingHandler is told the page's paging from its headers.
    std::shared_ptr<HostingAPIRequest>
    fetchAllProjectsForCurrentUser(const PageOptions& options, ProjectsCompletion completion,
                                   HostingAPIClient::PagingHandler pagingHandler = {}) const;
    std::shared_ptr<HostingAPIRequest>
    fetchAllProjectsForGroup(qint64 groupID, const PageOptions& options, ProjectsCompletion completion,
                             HostingAPIClient::PagingHandler pagingHandler = {}) const;
    // One project by its namespace path ("user", "group/subgroup") and its path, asked for as one
    // encoded segment.
    std::shared_ptr<HostingAPIRequest> fetchProject(const QString& name, const QString& owner,
                                                    ProjectCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> fetchGroup(qint64 groupID, GroupCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> fetchAllGroupsForCurrentUser(const PageOptions& options,
                                                                    GroupsCompletion completion) const;

    // For calls made in files of their own: a call below the API's base URL with the service's
    // headers, sent with the client's authentication, and its answer read with its dialect (errors,
    // paging).
    static KDRESTAPICall call(KDRESTAPIMethod method, QStringList path, KDRESTAPICall::Items query = {});
    static KDRESTAPICall::Items pageQuery(const PageOptions& options);
    template <class Result>
    std::shared_ptr<HostingAPIRequest> start(KDRESTAPICall call, HostingAPIClient::Decoder<Result> decode,
                                             HostingAPIClient::Completion<Result> completion,
                                             HostingAPIClient::PagingHandler pagingHandler = {}) const
    {
        return m_client.start<Result>(std::move(call), std::move(decode), std::move(completion),
                                      std::move(pagingHandler));
    }
    template <class Result>
    std::shared_ptr<HostingAPIRequest> startReadingText(KDRESTAPICall call,
                                                        HostingAPIClient::TextDecoder<Result> decode,
                                                        HostingAPIClient::Completion<Result> completion) const
    {
        return m_client.startReadingText<Result>(std::move(call), std::move(decode), std::move(completion));
    }

private:
    GitLabAPICredentials m_credentials;
    HostingAPIClient m_client;
};
