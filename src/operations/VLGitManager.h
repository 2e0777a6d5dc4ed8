#pragma once

#include "VLGitRepositoryQueue.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

class ManagedObjectContext;
class VLGitContextManager;
class VLGitNotificationManager;
class VLGitRepository;
class VLUpdateChangeset;

// Base of the per-area managers: each command builds its operation on the background context,
// runs it on the repository's queue and posts the repository notifications of the command.
class VLGitManager : public std::enable_shared_from_this<VLGitManager> {
public:
    using CompletionHandler = VLGitRepositoryQueue::CompletionHandler;
    // Posts a command's notifications, whether or not its operation failed.
    using NotificationPost = std::function<void(VLGitManager& manager)>;

    explicit VLGitManager(const std::shared_ptr<VLGitRepository>& repository);
    virtual ~VLGitManager();

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    // The repository's queue; the first manager of a repository creates it.
    std::shared_ptr<VLGitRepositoryQueue> queue() const;
    VLGitContextManager& contextManager() const;
    std::shared_ptr<ManagedObjectContext> backgroundContext() const;
    const VLGitNotificationManager& notificationManager() const;

    bool runOperation(const VLGitRepositoryOperationPtr& operation, ErrorPtr* error) const;
    // The handler runs on the worker thread that ended the operation.
    void enqueueOperation(const VLGitRepositoryOperationPtr& operation,
                          CompletionHandler completionHandler) const;

    void postRepositoryDidChangeNotification() const;
    void postRepositoryDidUpdateBranchesNotificationWithChangeset(
        const std::optional<VLUpdateChangeset>& changeset) const;
    void postRepositoryDidUpdateTagsNotificationWithChangeset(
        const std::optional<VLUpdateChangeset>& changeset) const;
    void postRepositoryDidUpdateRemotesNotificationWithChangeset(
        const std::optional<VLUpdateChangeset>& changeset) const;
    void postRepositoryDidUpdateRemotesServiceRepositoryNotificationWithChangeset(
        const std::optional<VLUpdateChangeset>& changeset) const;
    void postRepositoryDidUpdateStashesNotificationWithChangeset(
        const std::optional<VLUpdateChangeset>& changeset) const;
    void postRepositoryDidUpdateSubmodulesNotificationWithChangeset(
        const std::optional<VLUpdateChangeset>& changeset) const;
    void postRepositoryDidChangeWorkingTreeNotification() const;
    void postRepositoryDidUpdateWorkingTreeNotificationWithChangeset(
        const std::optional<VLUpdateChangeset>& changeset) const;
    void postRepositoryDidStartRemoteActivityNotification() const;
    void postRepositoryDidFinishRemoteActivityNotification(const QVariantMap& userInfo = {}) const;

protected:
    // A command offered synchronously: runs the operation, then posts, then answers its outcome.
    bool runCommand(const VLGitRepositoryOperationPtr& operation, const NotificationPost& post,
                    ErrorPtr* error);
    // The same command asynchronously: when the operation has ended, posts and then calls the
    // handler (if any). The manager is held weakly meanwhile.
    void enqueueCommand(const VLGitRepositoryOperationPtr& operation, NotificationPost post,
                        CompletionHandler completionHandler);
    // A change of the working tree asynchronously: once it has succeeded, announces the change
    // (unless the manager has gone meanwhile), then calls the handler (if any).
    void enqueueWorkingTreeChange(const VLGitRepositoryOperationPtr& operation,
                                  CompletionHandler completionHandler);
    // A query offered synchronously: runs the operation and answers a copy of its result, or
    // nothing with the operation's error. The result may be a base class's.
    template <typename Operation, typename Result>
    std::optional<std::decay_t<Result>>
    runQuery(const std::shared_ptr<std::type_identity_t<Operation>>& operation,
             Result (Operation::*result)() const, ErrorPtr* error) const;
    // The same query asynchronously: the handler gets its result, or an empty one with the error, on
    // the worker thread that ended the operation. Answers the operation, so that callers can cancel it.
    template <typename Operation, typename Result>
    VLGitRepositoryOperationPtr
    enqueueQuery(const std::shared_ptr<std::type_identity_t<Operation>>& operation,
                 Result (Operation::*result)() const,
                 std::type_identity_t<std::function<void(const std::decay_t<Result>&, const ErrorPtr&)>>
                     completionHandler) const;

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    const ObjectID m_repositoryID;
    mutable std::mutex m_mutex;
    mutable std::shared_ptr<VLGitRepositoryQueue> m_queue;
};

template <typename Operation, typename Result>
std::optional<std::decay_t<Result>>
VLGitManager::runQuery(const std::shared_ptr<std::type_identity_t<Operation>>& operation,
                       Result (Operation::*result)() const, ErrorPtr* error) const
{
    if (!runOperation(operation, error))
        return std::nullopt;
    return ((*operation).*result)();
}

template <typename Operation, typename Result>
VLGitRepositoryOperationPtr VLGitManager::enqueueQuery(
    const std::shared_ptr<std::type_identity_t<Operation>>& operation, Result (Operation::*result)() const,
    std::type_identity_t<std::function<void(const std::decay_t<Result>&, const ErrorPtr&)>> completionHandler)
    const
{
    using Value = std::decay_t<Result>;
    // Weak: the operation owns the completion block that holds this handler.
    const std::weak_ptr<Operation> weakOperation = operation;
    enqueueOperation(operation, [weakOperation, result,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        const auto operation = weakOperation.lock();
        if (completionHandler)
            completionHandler(operation && !error ? Value(((*operation).*result)()) : Value(), error);
    });
    return operation;
}
