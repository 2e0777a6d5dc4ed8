#pragma once

#include "OperationQueue.h"
#include "VLGitOperationManager.h"
#include "VLGitRemoteOperationObserver.h"
#include "VLGitRepositoryActivityObserver.h"
#include "VLGitRepositoryOperation.h"
#include "VLOperationDelegate.h"

#include <QSet>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

// Type keys of the two remote base classes (every other operation files under its group()).
inline constexpr char VLGitRemoteOperationTypeKey[] = "VLGitRemoteOperation";
inline constexpr char VLGitRemoteURLOperationTypeKey[] = "VLGitRemoteURLOperation";

// The front through which every operation of one repository runs. It orders each new operation after
// the unfinished operations of the repository it conflicts with (a read after earlier writes of a
// shared group, a write after earlier reads and writes of a shared group), through the last write of
// each group, and hands it to the one shared repository operation queue, which runs at most 8 at a
// time over all repositories.
class VLGitRepositoryQueue : public VLOperationDelegate,
                             public std::enable_shared_from_this<VLGitRepositoryQueue> {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;
    // How long termination lets running writes finish, so that git leaves no lock files behind.
    static constexpr std::chrono::milliseconds DefaultTerminationGracePeriod{5000};

    explicit VLGitRepositoryQueue(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitRepositoryQueue>
    sharedQueueForRepository(const std::shared_ptr<VLGitRepository>& repository);
    // "com.kadrano.Velto.Git.RepositoryQueue", at most 8 operations at once.
    static OperationQueue& sharedGitRepositoryQueue();

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    OperationQueue& queue() const { return m_queue; }

    // The handler runs on the worker thread that ended the operation, with outcomeError().
    void enqueueOperation(const VLGitRepositoryOperationPtr& operation, CompletionHandler completionHandler);
    // Blocks until the operation has finished, however long it waited for others.
    bool runOperation(const VLGitRepositoryOperationPtr& operation, ErrorPtr* error);

    // Cancels the registered remote and remote-URL operations with that identifier.
    void cancelOperationWithUUID(const QString& identifier);
    void cancelOperationsWithIdentifiers(const QSet<QString>& identifiers, const QString& type);
    QList<VLGitRepositoryOperationPtr> allRemoteOperations() const;
    QList<VLGitRepositoryOperationPtr> allOperationsForGroup(const QString& type) const;
    QStringList allRemoteOperationUUIDs() const;

    // At quit: the shared queue starts nothing more and every operation in it is cancelled, except
    // that running writes get the grace period to end on their own first. Operations enqueued
    // afterwards end cancelled without running.
    void terminate(std::chrono::milliseconds gracePeriod = DefaultTerminationGracePeriod);

    // Told of the remote operations of every queue; null for none.
    static void setRemoteOperationObserver(std::shared_ptr<VLGitRemoteOperationObserver> observer);
    // Told of every other repository operation of every queue; null for none.
    static void setRepositoryActivityObserver(std::shared_ptr<VLGitRepositoryActivityObserver> observer);

    void operationDidStart(VLOperation& operation) override;
    void operationDidUpdateProgress(VLOperation& operation, const VLProgress& progress) override;
    void operationDidFinish(VLOperation& operation) override;

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    OperationQueue& m_queue;
    mutable std::mutex m_mutex;
    VLGitOperationManager m_operationManager;
};
