#pragma once

#include "Error.h"

#include <functional>

class VLServiceAccount;
class VLServicePullRequest;

// The comment commands of one pull request, on the services queue. The handler is called on the
// thread that finished the operation, before the comments notification is asked for.
class VLServicePullRequestCommentManager {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;

    // The whole conversation, through the account's credentials; a service without pull requests
    // answers at once.
    void reloadCommentsWithServicePullRequest(const VLServicePullRequest& servicePullRequest,
                                              const VLServiceAccount& account,
                                              CompletionHandler completionHandler = {}) const;
};
