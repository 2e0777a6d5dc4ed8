#pragma once

#include "Error.h"
#include "ObjectID.h"

#include <functional>

class VLServiceAccount;

// Reloads one user account's organisations on the services queue and announces what changed.
class VLServiceOrganizationManager {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;

    explicit VLServiceOrganizationManager(const VLServiceAccount& account);

    // Forced: at once; else only once the configured interval has passed since the last update.
    // A service without organisations answers at once.
    void reloadWithForceUpdate(bool forceUpdate, CompletionHandler completionHandler) const;
    bool reloadWithForceUpdate(bool forceUpdate, ErrorPtr* error) const;

private:
    const VLServiceAccount& m_account;
};
