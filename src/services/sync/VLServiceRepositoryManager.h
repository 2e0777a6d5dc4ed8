#pragma once

#include "Error.h"

#include <functional>

class VLServiceAccount;

// Reloads the repository lists of accounts on the services queue and announces what changed.
class VLServiceRepositoryManager {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;

    // The account's own and collaborator repositories. A service without lists answers at once.
    void reloadWithServiceAccount(const VLServiceAccount& account, CompletionHandler completionHandler) const;
    bool reloadWithServiceAccount(const VLServiceAccount& account, ErrorPtr* error) const;
    // One organisation's or group's, seen through the user account.
    void reloadRepositoriesForOrganizationAccount(const VLServiceAccount& organization,
                                                  const VLServiceAccount& account,
                                                  CompletionHandler completionHandler) const;
};
