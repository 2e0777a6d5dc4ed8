#pragma once

#include "Error.h"

#include <QString>
#include <functional>

class VLServiceAccount;
class VLServicePullRequest;
class VLServicePullRequestComment;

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

    // The write commands (the pull-request write library), on behalf of the given account: the
    // user's own for the service. As the pull-request manager's: nothing sent is an error, and a
    // store that could not take the accepted answer loads the conversation again.
    void createPullRequestComment(const VLServicePullRequest& servicePullRequest, const QString& body,
                                  const VLServiceAccount& account,
                                  CompletionHandler completionHandler = {}) const;
    void editPullRequestComment(const VLServicePullRequest& servicePullRequest,
                                const VLServicePullRequestComment& servicePullRequestComment,
                                const QString& body, const VLServiceAccount& account,
                                CompletionHandler completionHandler = {}) const;
    // An answer to the comment, where the service keeps threads (Bitbucket, Bitbucket Server).
    void replyToPullRequestComment(const VLServicePullRequest& servicePullRequest,
                                   const VLServicePullRequestComment& servicePullRequestComment,
                                   const QString& body, const VLServiceAccount& account,
                                   CompletionHandler completionHandler = {}) const;
    // The record stays until the conversation is loaded again.
    void deletePullRequestComment(const VLServicePullRequest& servicePullRequest,
                                  const VLServicePullRequestComment& servicePullRequestComment,
                                  const VLServiceAccount& account,
                                  CompletionHandler completionHandler = {}) const;
};
