#pragma once

#include "AzureDevOpsAPICredentials.h"
#include "AzureDevOpsAPIProject.h"
#include "AzureDevOpsAPIRepository.h"
#include "AzureDevOpsAPIUser.h"
#include "HostingAPIClient.h"

#include <QList>

inline constexpr char AzureDevOpsAPIErrorDomain[] = "AzureDevOpsAPIErrorDomain";

// The calls Velto makes of an organisation's (or a server collection's) REST API, version 7.1.
// Lists come a page at a time; an answer names the next page by a continuation token
// ("x-ms-continuationtoken"), which the next request repeats.
class AzureDevOpsAPIClient {
public:
    static constexpr char APIVersion[] = "7.1";
    using UserCompletion = HostingAPIClient::Completion<AzureDevOpsAPIUser>;
    using ProjectsCompletion = HostingAPIClient::Completion<QList<AzureDevOpsAPIProject>>;
    using RepositoryCompletion = HostingAPIClient::Completion<AzureDevOpsAPIRepository>;
    using RepositoriesCompletion = HostingAPIClient::Completion<QList<AzureDevOpsAPIRepository>>;

    explicit AzureDevOpsAPIClient(const AzureDevOpsAPICredentials& credentials);
    static HostingAPIErrorDomain errorDomain();

    const AzureDevOpsAPICredentials& credentials() const { return m_credentials; }

    // The user of the credentials, from the connection data.
    std::shared_ptr<HostingAPIRequest> fetchCurrentUser(UserCompletion completion) const;
    // An empty token asks for the first page.
    std::shared_ptr<HostingAPIRequest> fetchAllProjects(const QString& continuationToken,
                                                        ProjectsCompletion completion) const;
    std::shared_ptr<HostingAPIRequest>
    fetchAllRepositoriesForProject(const QString& projectID, const QString& continuationToken,
                                   RepositoriesCompletion completion) const;

    // One repository of a project, by the repository's name or ID and the project's.
    std::shared_ptr<HostingAPIRequest> fetchRepository(const QString& repositoryID, const QString& projectID,
                                                       RepositoryCompletion completion) const;

    // For calls made in files of their own: a call below the organisation's or collection's
    // address with the API version, sent with the client's authentication, and its answer read
    // with its dialect (errors, continuation tokens).
    static KDRESTAPICall call(KDRESTAPIMethod method, QStringList path, KDRESTAPICall::Items query = {});
    template <class Result>
    std::shared_ptr<HostingAPIRequest> start(KDRESTAPICall call, HostingAPIClient::Decoder<Result> decode,
                                             HostingAPIClient::Completion<Result> completion,
                                             HostingAPIClient::PagingHandler pagingHandler = {}) const
    {
        return m_client.start<Result>(std::move(call), std::move(decode), std::move(completion),
                                      std::move(pagingHandler));
    }

private:
    AzureDevOpsAPICredentials m_credentials;
    HostingAPIClient m_client;
};
