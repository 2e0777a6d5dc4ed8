#pragma once

#include "BeanstalkAPIClient.h"
#include "BeanstalkAPIPublicKey.h"

// A user's SSH keys ("public_keys.json", http://api.beanstalkapp.com/public_key.html): all of one
// user's in one answer, added for the user who asks, deleted by their ID. A refused key is
// answered with 422 and the service's reasons.
class BeanstalkAPIPublicKeyRequests {
public:
    using PublicKeysCompletion = HostingAPIClient::Completion<QList<BeanstalkAPIPublicKey>>;
    using PublicKeyCompletion = HostingAPIClient::Completion<BeanstalkAPIPublicKey>;
    using DeletionCompletion = HostingAPIClient::Completion<bool>;

    explicit BeanstalkAPIPublicKeyRequests(const BeanstalkAPIClient& client)
        : m_client(client)
    {
    }

    std::shared_ptr<HostingAPIRequest> fetchAllPublicKeysForUserWithID(qint64 userID,
                                                                       PublicKeysCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> createPublicKey(const QString& name, const QString& content,
                                                       PublicKeyCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> deletePublicKeyWithID(qint64 publicKeyID,
                                                             DeletionCompletion completion) const;

private:
    const BeanstalkAPIClient& m_client;
};
