#pragma once

#include "Error.h"
#include "ObjectID.h"

#include <functional>
#include <memory>

class KDOperation;
class VLServiceAccount;
class VLSharedServiceAccountCredentials;

// Reloads one user account's organisations on the services queue and announces what changed.
class VLServiceOrganizationManager {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;

    explicit VLServiceOrganizationManager(const VLServiceAccount& account);

    // Forced: at once; else only once the configured interval has passed since the last update.
    // A service without organisations answers at once. Shared credentials, when given, are the
    // account's read once for the whole of a sync. Answers the operation enqueued, none for a
    // service without organisations.
    std::shared_ptr<KDOperation>
    reloadWithForceUpdate(bool forceUpdate, CompletionHandler completionHandler,
                          std::shared_ptr<VLSharedServiceAccountCredentials> credentials = {}) const;
    bool reloadWithForceUpdate(bool forceUpdate, ErrorPtr* error) const;

private:
    const VLServiceAccount& m_account;
};
