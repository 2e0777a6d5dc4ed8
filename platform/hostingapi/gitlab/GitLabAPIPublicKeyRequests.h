#pragma once

#include "GitLabAPIClient.h"
#include "GitLabAPIPublicKey.h"

// The user's SSH keys: listed a page at a time, added, deleted ("/user/keys").
class GitLabAPIPublicKeyRequests {
public:
    using PublicKeysCompletion = HostingAPIClient::Completion<QList<GitLabAPIPublicKey>>;
    using PublicKeyCompletion = HostingAPIClient::Completion<GitLabAPIPublicKey>;
    using DeletionCompletion = HostingAPIClient::Completion<bool>;

    explicit GitLabAPIPublicKeyRequests(const GitLabAPIClient& client)
        : m_client(client)
    {
    }

    std::shared_ptr<HostingAPIRequest> fetchAllPublicKeys(const GitLabAPIClient::PageOptions& options,
                                                          PublicKeysCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> createPublicKey(const QString& title, const QString& key,
                                                       PublicKeyCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> deletePublicKeyWithID(qint64 identifier,
                                                             DeletionCompletion completion) const;

private:
    const GitLabAPIClient& m_client;
};
