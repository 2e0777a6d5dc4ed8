#pragma once

#include "HostingAPIClient.h"
#include "StashAPICredentials.h"
#include "StashAPIRepository.h"
#include "StashAPIUser.h"

#include <QList>

inline constexpr char StashAPIErrorDomain[] = "StashAPIErrorDomain";

// The calls Velto makes of a server's REST API, version 1.0. Lists come a page at a time from an
// offset ("start", "limit"); an answer tells whether it was the last page ("isLastPage") and
// where the next one starts ("nextPageStart").
class StashAPIClient {
public:
    struct PageOptions {
        qint64 start = 0;
        qint64 limit = 100;
    };
    using UsersCompletion = HostingAPIClient::Completion<QList<StashAPIUser>>;
    using RepositoryCompletion = HostingAPIClient::Completion<StashAPIRepository>;
    using RepositoriesCompletion = HostingAPIClient::Completion<QList<StashAPIRepository>>;

    explicit StashAPIClient(const StashAPICredentials& credentials);
    static HostingAPIErrorDomain errorDomain();

    const StashAPICredentials& credentials() const { return m_credentials; }

    // The users whose name, slug or e-mail contains the filter.
    std::shared_ptr<HostingAPIRequest> fetchUsers(const QString& filter, const PageOptions& options,
                                                  UsersCompletion completion) const;
    // A user's personal repositories, by the user's slug.
    std::shared_ptr<HostingAPIRequest> fetchAllRepositoriesForUser(const QString& userslug,
                                                                   const PageOptions& options,
                                                                   RepositoriesCompletion completion) const;
    // A project's repositories, by the project's key.
    std::shared_ptr<HostingAPIRequest>
    fetchAllRepositoriesForProject(const QString& projectKey, const PageOptions& options,
                                   RepositoriesCompletion completion) const;
    // One repository by its slug, of a project (by key) or of a user's personal project (by slug).
    std::shared_ptr<HostingAPIRequest> fetchRepositoryForProject(const QString& name,
                                                                 const QString& projectKey,
                                                                 RepositoryCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> fetchRepositoryForUser(const QString& name, const QString& userslug,
                                                              RepositoryCompletion completion) const;
    // The projects the user can see, read as users that are projects.
    std::shared_ptr<HostingAPIRequest> fetchAllProjectsForCurrentUser(const PageOptions& options,
                                                                      UsersCompletion completion) const;

    // For calls made in files of their own: a call below the API's base URL, sent with the
    // client's authentication, and its answer read with its dialect (errors, paging).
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

private:
    StashAPICredentials m_credentials;
    HostingAPIClient m_client;
};
