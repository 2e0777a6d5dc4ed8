/*
 * Wraps a GitHubAPIClient to manage SSH keys; each method starts one request and reports through
 * its completion.
 */
#pragma once

#include "GitHubAPIClient.h"
#include "GitHubAPIPublicKey.h"

// The user's SSH keys: listed a page at a time, added, deleted ("/user/keys").
class GitHubAPIPublicKeyRequests {
public:
    using PublicKeysCompletion = HostingAPIClient::Completion<QList<GitHubAPIPublicKey>>;
    using PublicKeyCompletion = HostingAPIClient::Completion<GitHubAPIPublicKey>;
    using DeletionCompletion = HostingAPIClient::Completion<bool>;

    // Keeps a reference to the client, not a copy, so the client must still exist whenever a
    // method is called.
    explicit GitHubAPIPublicKeyRequests(const GitHubAPIClient& client)
        : m_client(client)
    {
    }

    // Takes no paging handler, so the caller raises options.page itself to get further pages.
    std::shared_ptr<HostingAPIRequest> fetchAllPublicKeys(const GitHubAPIClient::PageOptions& options,
                                                          PublicKeysCompletion completion) const;
    // The completion receives the key as the service answers it, including its new ID, which a
    // later deletion needs.
    std::shared_ptr<HostingAPIRequest> createPublicKey(const QString& title, const QString& key,
                                                       PublicKeyCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> deletePublicKeyWithID(qint64 identifier,
                                                             DeletionCompletion completion) const;

private:
    const GitHubAPIClient& m_client;
};
