#pragma once

#include "BitbucketAPICredentials.h"
#include "BitbucketAPIRepository.h"
#include "BitbucketAPIUser.h"
#include "HostingAPIClient.h"

#include <QList>

inline constexpr char BitbucketAPIErrorDomain[] = "BitbucketAPIErrorDomain";

// The calls Velto makes of the service's REST API, version 2.0. Lists come a page at a time; an
// answer names its next page by a whole URL ("next"), which is followed only below the API's own
// address.
class BitbucketAPIClient {
public:
    struct PageOptions {
        qint64 page = 1;
        qint64 itemsPerPage = 100;
    };
    using UserCompletion = HostingAPIClient::Completion<BitbucketAPIUser>;
    using UsersCompletion = HostingAPIClient::Completion<QList<BitbucketAPIUser>>;
    using RepositoryCompletion = HostingAPIClient::Completion<BitbucketAPIRepository>;
    using RepositoriesCompletion = HostingAPIClient::Completion<QList<BitbucketAPIRepository>>;

    explicit BitbucketAPIClient(const BitbucketAPICredentials& credentials);
    static HostingAPIErrorDomain errorDomain();

    const BitbucketAPICredentials& credentials() const { return m_credentials; }

    std::shared_ptr<HostingAPIRequest> fetchCurrentUser(UserCompletion completion) const;
    // The repositories the user is a member of, first page.
    std::shared_ptr<HostingAPIRequest>
    fetchAllRepositoriesForCurrentUser(RepositoriesCompletion completion) const;
    // A team's (workspace's) repositories by its UUID or slug, first page.
    std::shared_ptr<HostingAPIRequest> fetchAllRepositoriesForTeam(const QString& teamID,
                                                                   RepositoriesCompletion completion) const;
    // One repository by its workspace (or owner) and its slug.
    std::shared_ptr<HostingAPIRequest> fetchRepository(const QString& name, const QString& owner,
                                                       RepositoryCompletion completion) const;
    // A next page a list named; answered with code 1 when it lies outside the API's address.
    std::shared_ptr<HostingAPIRequest>
    fetchAllRepositoriesWithPaginationURL(const QUrl& URL, RepositoriesCompletion completion) const;
    // The teams (workspaces) the user is a member of.
    std::shared_ptr<HostingAPIRequest> fetchAllTeamsForCurrentUser(const PageOptions& options,
                                                                   UsersCompletion completion) const;

    // For calls made in files of their own: a call below the API's base URL, sent with the
    // client's authentication, and its answer read with its dialect (errors, paging).
    static KDRESTAPICall call(KDRESTAPIMethod method, QStringList path, KDRESTAPICall::Items query = {});
    static KDRESTAPICall::Items pageQuery(const PageOptions& options);
    // The call of a next-page URL below the API's address; none for any other URL.
    std::optional<KDRESTAPICall> callForPaginationURL(const QUrl& URL) const;
    template <class Result>
    std::shared_ptr<HostingAPIRequest> start(KDRESTAPICall call, HostingAPIClient::Decoder<Result> decode,
                                             HostingAPIClient::Completion<Result> completion,
                                             HostingAPIClient::PagingHandler pagingHandler = {}) const
    {
        return m_client.start<Result>(std::move(call), std::move(decode), std::move(completion),
                                      std::move(pagingHandler));
    }

private:
    BitbucketAPICredentials m_credentials;
    HostingAPIClient m_client;
};
