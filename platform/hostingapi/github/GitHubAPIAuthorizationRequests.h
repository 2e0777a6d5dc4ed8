#pragma once

#include "GitHubAPIAuthorization.h"
#include "GitHubAPIClient.h"

// An Enterprise server's authorizations of the signed-in user (user name and password, with the
// one-time password when the account has two-factor sign-in): created, listed a page at a time,
// deleted. A record that exists for the fingerprint already is refused with 422.
class GitHubAPIAuthorizationRequests {
public:
    using AuthorizationCompletion = HostingAPIClient::Completion<GitHubAPIAuthorization>;
    using AuthorizationsCompletion = HostingAPIClient::Completion<QList<GitHubAPIAuthorization>>;
    using DeletionCompletion = HostingAPIClient::Completion<bool>;

    explicit GitHubAPIAuthorizationRequests(const GitHubAPIClient& client)
        : m_client(client)
    {
    }

    std::shared_ptr<HostingAPIRequest> createAuthorization(const GitHubAPIAuthorizationRequest& wanted,
                                                           AuthorizationCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> fetchAllAuthorizations(const GitHubAPIClient::PageOptions& options,
                                                              AuthorizationsCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> deleteAuthorizationWithID(qint64 identifier,
                                                                 DeletionCompletion completion) const;

private:
    const GitHubAPIClient& m_client;
};
