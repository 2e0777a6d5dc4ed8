#pragma once

#include "Error.h"

#include <functional>
#include <memory>

class VLGitRepository;
class VLServiceAccount;
class VLServicePullRequest;
class VLServiceRepository;
struct VLServicePullRequestCreationInfo;
struct VLServicePullRequestMergeOptions;
struct VLServicePullRequestUpdateInfo;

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
    // One pull request alone, with what only it carries (GitHub's statistics, the comment
    // count); not its comments.
    void reloadPullRequest(const VLServicePullRequest& servicePullRequest, const VLServiceAccount& account,
                           CompletionHandler completionHandler = {}) const;
    // Commits, files and lines of a pull request whose service gives none, computed by git in
    // the clone from the base branch's remote branch there and the head commit; nothing without
    // them. Main thread: git runs in the background, and the values are stored only while the
    // head is still that commit.
    void updateMissingPullRequestInformation(const std::shared_ptr<VLServicePullRequest>& servicePullRequest,
                                             const std::shared_ptr<VLGitRepository>& repository,
                                             CompletionHandler completionHandler = {}) const;
    // Clears those statistics before the pull request is loaded again, so they are computed (or
    // delivered) anew; the list is told. Asynchronous, since the services queue may be busy with
    // network work the main thread must not wait for.
    void resetComputedPullRequestInformation(const std::shared_ptr<VLServicePullRequest>& servicePullRequest,
                                             CompletionHandler completionHandler = {}) const;

    // The write commands (the pull-request write library). A command that sent nothing (records
    // gone, account not valid) ends with an error that says so. Once the service accepted, the
    // list is told of the change; when the store could not take the answer, the verb succeeds
    // and the repository's list is loaded again instead.
    void createServicePullRequest(const VLServicePullRequestCreationInfo& creationInfo,
                                  const VLServiceRepository& serviceRepository,
                                  const VLServiceAccount& account,
                                  CompletionHandler completionHandler = {}) const;
    // The record is destroyed once merged; the notification is posted whatever the outcome.
    void mergePullRequest(const VLServicePullRequest& servicePullRequest, const VLServiceAccount& account,
                          const VLServicePullRequestMergeOptions& mergeOptions,
                          CompletionHandler completionHandler = {}) const;
    void closePullRequest(const VLServicePullRequest& servicePullRequest, const VLServiceAccount& account,
                          CompletionHandler completionHandler = {}) const;
    void editPullRequest(const VLServicePullRequest& servicePullRequest, const VLServiceAccount& account,
                         const VLServicePullRequestUpdateInfo& updateInfo,
                         CompletionHandler completionHandler = {}) const;
};
