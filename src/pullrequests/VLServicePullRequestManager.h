#pragma once

#include "Error.h"

#include <functional>

class VLServiceAccount;
class VLServiceRepository;

// The pull-request commands of the services model: each runs one operation on the services
// queue. A completion handler is called on the thread that finished the operation, before the
// notifications are asked for; they arrive on the main thread. A service without pull requests
// answers at once, without error, and posts nothing.
class VLServicePullRequestManager {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;

    // The repository's whole list, through the account's credentials.
    void reloadWithServiceRepository(const VLServiceRepository& serviceRepository,
                                     const VLServiceAccount& account,
                                     CompletionHandler completionHandler = {}) const;
    // Blocks until the list is in; posts no accounts notification.
    bool reloadWithServiceRepository(const VLServiceRepository& serviceRepository,
                                     const VLServiceAccount& account, ErrorPtr* error) const;
};
