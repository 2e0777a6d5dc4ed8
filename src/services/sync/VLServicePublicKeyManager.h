#pragma once

#include "Error.h"

#include <QString>
#include <functional>
#include <memory>

class VLServiceAccount;
class VLServicePublicKey;

// An account's SSH public keys on its service: reloaded, created, deleted on the services queue.
// A reload announces what changed for the account; a service that keeps no keys answers at once.
// The handlers run on a worker thread.
class VLServicePublicKeyManager {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;

    explicit VLServicePublicKeyManager(const VLServiceAccount& account);

    void reload(CompletionHandler completionHandler) const;
    void createPublicKey(const QString& name, const QString& contents,
                         CompletionHandler completionHandler) const;
    void deletePublicKey(const VLServicePublicKey& key, CompletionHandler completionHandler) const;

private:
    const VLServiceAccount& m_account;
};
