#pragma once

#include "GitHubAPIAccount.h"
#include "GitHubAPICredentials.h"
#include "GitHubAPIRepository.h"
#include "HostingAPIClient.h"

#include <QList>

inline constexpr char GitHubAPIErrorDomain[] = "GitHubAPIErrorDomain";
// Besides codes 1 to 3 and HTTP statuses: a 401 that asks for a one-time password, a 403 of the
// exhausted rate limit.
inline constexpr int GitHubAPITwoFactorRequiredErrorCode = 40102;
inline constexpr int GitHubAPIRateLimitExceededErrorCode = 40302;

// The calls Velto makes of the service's REST API (version 3). Lists come a page at a time; the
// response tells the next page from the "Link" header.
class GitHubAPIClient {
public:
    struct PageOptions {
        qint64 page = 1;
        qint64 itemsPerPage = 100;
    };
    using AccountCompletion = HostingAPIClient::Completion<GitHubAPIAccount>;
    using AccountsCompletion = HostingAPIClient::Completion<QList<GitHubAPIAccount>>;
    using RepositoryCompletion = HostingAPIClient::Completion<GitHubAPIRepository>;
    using RepositoriesCompletion = HostingAPIClient::Completion<QList<GitHubAPIRepository>>;

    explicit GitHubAPIClient(const GitHubAPICredentials& credentials);
    static HostingAPIErrorDomain errorDomain();

    const GitHubAPICredentials& credentials() const { return m_credentials; }
    // The authenticated transport with the service's dialect, for the calls of other classes.
    const HostingAPIClient& transport() const { return m_client; }
    void setTimeout(std::chrono::milliseconds timeout) { m_client.setTimeout(timeout); }

    std::shared_ptr<HostingAPIRequest> fetchCurrentUser(AccountCompletion completion) const;
    // The repositories the user owns and those shared with them; pagingHandler is told the page's
    // paging from its headers.
    std::shared_ptr<HostingAPIRequest>
    fetchAllRepositoriesForCurrentUser(const PageOptions& options, RepositoriesCompletion completion,
                                       HostingAPIClient::PagingHandler pagingHandler = {}) const;
    std::shared_ptr<HostingAPIRequest>
    fetchAllRepositoriesForOrganization(const QString& name, const PageOptions& options,
                                        RepositoriesCompletion completion,
                                        HostingAPIClient::PagingHandler pagingHandler = {}) const;
    std::shared_ptr<HostingAPIRequest>
    fetchAllOrganizationsForCurrentUser(const PageOptions& options, AccountsCompletion completion) const;
    // One repository by its owner's login and its name; a fork names its parent.
    std::shared_ptr<HostingAPIRequest> fetchRepository(const QString& name, const QString& owner,
                                                       RepositoryCompletion completion) const;
    // The public search, one page of at most `limit` (0: the service's page size).
    std::shared_ptr<HostingAPIRequest> searchRepositories(const QString& query, qint64 limit,
                                                          RepositoriesCompletion completion) const;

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

private:
    GitHubAPICredentials m_credentials;
    HostingAPIClient m_client;
};
