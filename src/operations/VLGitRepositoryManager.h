#pragma once

#include "Error.h"
#include "ObjectID.h"
#include "VLGitNotificationManager.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class ManagedObjectContext;
class VLGitAddRepositoriesOperation;
class VLGitConfigureDiffToolOperation;
class VLGitContextManager;
class VLGitQueue;
class VLGitRepository;
class VLOperation;

// The one entry point for commands on the repository list: each builds one operation, runs it on
// the shared background queue (or the repository's own queue) and announces what changed.
// Synchronous variants block until the operation has finished; asynchronous ones return at once
// and call their handler on the main queue. Commands are given on the main thread; actions use only
// the asynchronous variants, since a synchronous one serves the event loop while it waits.
class VLGitRepositoryManager {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;
    using RepositoryIDCompletionHandler =
        std::function<void(const ObjectID& repositoryID, const ErrorPtr& error)>;
    using RepositoryIDsCompletionHandler =
        std::function<void(const QList<ObjectID>& repositoryIDs, const ErrorPtr& error)>;

    VLGitRepositoryManager();

    VLGitQueue& queue() const { return m_queue; }
    VLGitContextManager& contextManager() const { return m_contextManager; }
    const VLGitNotificationManager& notificationManager() const { return m_notificationManager; }
    std::shared_ptr<ManagedObjectContext> backgroundContext() const;

    // `git init` of the folder and the new repository's record; a null ID on failure.
    ObjectID createRepositoryAtFileURL(const QUrl& fileURL, ErrorPtr* error);
    void createRepositoryAtFileURL(const QUrl& fileURL, RepositoryIDCompletionHandler completionHandler);

    // The record of the folder's repository, found or made; a null ID when the folder holds none.
    ObjectID fetchOrCreateRepositoryWithFileURL(const QUrl& fileURL, ErrorPtr* error);
    void fetchOrCreateRepositoryWithFileURL(const QUrl& fileURL,
                                            RepositoryIDCompletionHandler completionHandler);
    QList<ObjectID> fetchOrCreateRepositoriesWithFileURLs(const QList<QUrl>& fileURLs, ErrorPtr* error);
    void fetchOrCreateRepositoriesWithFileURLs(const QList<QUrl>& fileURLs,
                                               RepositoryIDsCompletionHandler completionHandler);
    // Only the records made now.
    QList<ObjectID> createRepositoriesWithFileURLs(const QList<QUrl>& fileURLs, ErrorPtr* error);
    void createRepositoriesWithFileURLs(const QList<QUrl>& fileURLs,
                                        RepositoryIDsCompletionHandler completionHandler);

    // Deletes the records; once that is saved, their bookmarks are announced as deleted too.
    bool removeRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories, ErrorPtr* error);
    void removeRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories,
                            CompletionHandler completionHandler);
    bool removeObsoleteRepositories(ErrorPtr* error);
    void removeObsoleteRepositories(CompletionHandler completionHandler);

    bool reloadRepository(const std::shared_ptr<VLGitRepository>& repository, ErrorPtr* error);
    void reloadRepository(const std::shared_ptr<VLGitRepository>& repository,
                          CompletionHandler completionHandler);

    // Counts the contributors into the record and keeps the tree entries at HEAD for the main
    // context's record (VLGitRepositoryTreeEntries). The synchronous variant runs on the main thread.
    bool reloadStatsForRepository(const std::shared_ptr<VLGitRepository>& repository, ErrorPtr* error);
    void reloadStatsForRepository(const std::shared_ptr<VLGitRepository>& repository,
                                  CompletionHandler completionHandler);

    // Writes the repository's description (none: removes it).
    bool setUserDescription(const std::optional<QString>& userDescription,
                            const std::shared_ptr<VLGitRepository>& repository, ErrorPtr* error);
    void setUserDescription(const std::optional<QString>& userDescription,
                            const std::shared_ptr<VLGitRepository>& repository,
                            CompletionHandler completionHandler);
    // The repository's own Git identity: each value only when given; an empty one removes the
    // repository's setting, so that the global one applies.
    bool setUserName(const std::optional<QString>& userName, const std::optional<QString>& userEmail,
                     const std::shared_ptr<VLGitRepository>& repository, ErrorPtr* error);
    void setUserName(const std::optional<QString>& userName, const std::optional<QString>& userEmail,
                     const std::shared_ptr<VLGitRepository>& repository, CompletionHandler completionHandler);
    bool setUserName(const std::optional<QString>& userName, const std::optional<QString>& userEmail,
                     const std::optional<QString>& userGPGKey,
                     const std::shared_ptr<VLGitRepository>& repository, ErrorPtr* error);
    void setUserName(const std::optional<QString>& userName, const std::optional<QString>& userEmail,
                     const std::optional<QString>& userGPGKey,
                     const std::shared_ptr<VLGitRepository>& repository, CompletionHandler completionHandler);
    bool setGPGSigningEnabled(bool gpgSigningEnabled, const std::shared_ptr<VLGitRepository>& repository,
                              ErrorPtr* error);
    void setGPGSigningEnabled(bool gpgSigningEnabled, const std::shared_ptr<VLGitRepository>& repository,
                              CompletionHandler completionHandler);
    // External tools in the repository's configuration; nothing is announced.
    bool configureGitDiffToolWithName(const QString& name, const QString& command, bool supportsDiffChangeset,
                                      const std::shared_ptr<VLGitRepository>& repository, ErrorPtr* error);
    void configureGitDiffToolWithName(const QString& name, const QString& command, bool supportsDiffChangeset,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      CompletionHandler completionHandler);
    bool configureGitMergeToolWithName(const QString& name, const QString& command,
                                       const std::shared_ptr<VLGitRepository>& repository, ErrorPtr* error);
    void configureGitMergeToolWithName(const QString& name, const QString& command,
                                       const std::shared_ptr<VLGitRepository>& repository,
                                       CompletionHandler completionHandler);

    // Every record of the main context.
    bool validateAllRepositories(ErrorPtr* error);
    void validateAllRepositories(CompletionHandler completionHandler);
    bool validateRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories, ErrorPtr* error);
    void validateRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories,
                              CompletionHandler completionHandler);
    bool updateIgnoredRepositoriesWithIgnoredFilePaths(const QStringList& ignoredFilePaths, ErrorPtr* error);
    void updateIgnoredRepositoriesWithIgnoredFilePaths(const QStringList& ignoredFilePaths,
                                                       CompletionHandler completionHandler);

    // Stamps the record (of the main context) as opened now; a failed save is dropped silently.
    void updateLastOpenedDateForRepository(const std::shared_ptr<VLGitRepository>& repository);

private:
    using AddResult = const QList<ObjectID>& (VLGitAddRepositoriesOperation::*)() const;

    // A context of the command's own on the store, so that a failed save rolls back nothing but the
    // command's edits; its saves are merged into the main and background contexts.
    std::shared_ptr<ManagedObjectContext> commandContext() const;
    bool runOnRepositoryQueue(const std::shared_ptr<VLOperation>& operation,
                              const std::shared_ptr<VLGitRepository>& repository, ErrorPtr* error) const;
    // `finished` runs on the worker thread that ended the operation, with its outcome.
    void enqueueOnRepositoryQueue(const std::shared_ptr<VLOperation>& operation,
                                  const std::shared_ptr<VLGitRepository>& repository,
                                  std::function<void(const ErrorPtr&)> finished) const;
    // A settings change on the repository's queue, announced as a change of the record in every case.
    bool runRepositoryChange(const std::shared_ptr<VLOperation>& operation,
                             const std::shared_ptr<VLGitRepository>& repository, ErrorPtr* error) const;
    void enqueueRepositoryChange(const std::shared_ptr<VLOperation>& operation,
                                 const std::shared_ptr<VLGitRepository>& repository,
                                 CompletionHandler completionHandler) const;
    std::shared_ptr<VLGitConfigureDiffToolOperation>
    diffToolOperation(const QString& name, const QString& command, bool supportsDiffChangeset,
                      const std::shared_ptr<VLGitRepository>& repository) const;
    std::shared_ptr<VLGitAddRepositoriesOperation> runAddRepositoriesOperation(const QList<QUrl>& fileURLs,
                                                                               ErrorPtr* error);
    void enqueueAddRepositoriesOperation(const QList<QUrl>& fileURLs, AddResult result,
                                         RepositoryIDsCompletionHandler completionHandler);
    // Taken on the calling thread, before the records may be gone.
    static VLUpdateChangeset
    bookmarksChangesetOf(const QList<std::shared_ptr<VLGitRepository>>& repositories);
    static void postRemovalChangesets(const VLGitNotificationManager& notificationManager,
                                      const std::optional<VLUpdateChangeset>& changeset,
                                      const VLUpdateChangeset& bookmarksChangeset);
    bool validateRepositoryIDs(const QList<ObjectID>& repositoryIDs, ErrorPtr* error);
    void validateRepositoryIDs(const QList<ObjectID>& repositoryIDs, CompletionHandler completionHandler);

    VLGitQueue& m_queue;
    VLGitContextManager& m_contextManager;
    const VLGitNotificationManager m_notificationManager{};
    mutable std::shared_ptr<ManagedObjectContext> m_backgroundContext;
};
