#pragma once

#include "Error.h"
#include "ObjectID.h"

#include <functional>
#include <memory>

class KDOperation;
class VLServiceAccount;
class VLServiceRepository;
class VLServiceRepositoryListsAhead;
class VLSharedServiceAccountCredentials;
struct VLServiceRepositoryFetchInfo;

// Reloads the repository lists of accounts on the services queue and announces what changed.
class VLServiceRepositoryManager {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;

    // The account's own and collaborator repositories. A service without lists answers at once.
    // Shared credentials, when given, are the account's read once for all scopes of a sync. An
    // organisations update, when given (enqueued already), is waited for before the list merges.
    void reloadWithServiceAccount(const VLServiceAccount& account, CompletionHandler completionHandler,
                                  std::shared_ptr<VLSharedServiceAccountCredentials> credentials = {},
                                  std::shared_ptr<KDOperation> organizationsUpdate = {}) const;
    bool reloadWithServiceAccount(const VLServiceAccount& account, ErrorPtr* error) const;
    // One organisation's or group's, seen through the user account.
    // The one repository the info names, stored with its owner; the handler gets the stored
    // record's ID (null when nothing was stored, or the service fetches no single repository) on a
    // worker thread.
    using FetchCompletionHandler =
        std::function<void(const ObjectID& serviceRepositoryID, const ErrorPtr& error)>;
    void fetchRepositoryWithServiceAccount(const VLServiceAccount& account,
                                           const VLServiceRepositoryFetchInfo& fetchInfo,
                                           FetchCompletionHandler completionHandler) const;
    // Fetches a stored repository again, under its owner's name with the credentials of the account
    // that acts for it, and merges the answer into it. GitHub and GitHub Enterprise only: the others answer
    // at once.
    void reloadRepository(const VLServiceRepository& repository, CompletionHandler completionHandler) const;
    // With listsAhead (a sync's), the list may be asked for before the queue runs the operation.
    void reloadRepositoriesForOrganizationAccount(
        const VLServiceAccount& organization, const VLServiceAccount& account,
        CompletionHandler completionHandler,
        std::shared_ptr<VLSharedServiceAccountCredentials> credentials = {},
        const std::shared_ptr<VLServiceRepositoryListsAhead>& listsAhead = {}) const;
};
