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
class VLGitContextManager;
class VLGitOperation;
class VLGitQueue;
class VLGitReplacedDescription;
struct ZODivHead;
class VLGitRepository;
class VLGitRepositoryOperation;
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
    // The same for several folders in one command, their repositories looked up side by side: one
    // ID per folder, in their order (null for a folder in no repository), and beside it why git
    // took no repository there (the Git layer's error; null where it did).
    using FolderRepositoriesCompletionHandler = std::function<void(
        const QList<ObjectID>& repositoryIDs, const QList<ErrorPtr>& lookupErrors, const ErrorPtr& error)>;
    void fetchOrCreateRepositoryOfEachFileURL(const QList<QUrl>& fileURLs,
                                              FolderRepositoriesCompletionHandler completionHandler);
    // The record of a folder a clone is about to fill, found or made whether or not it holds a
    // repository yet; the handler learns whether it was made now.
    using CloneDestinationCompletionHandler =
        std::function<void(const ObjectID& repositoryID, bool didCreate, const ErrorPtr& error)>;
    void
    fetchOrCreateCloneDestinationRepositoryWithFileURL(const QUrl& fileURL,
                                                       CloneDestinationCompletionHandler completionHandler);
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

    // Counts the contributors into the record. The synchronous variant runs on the main thread.
    bool reloadStatsForRepository(const std::shared_ptr<VLGitRepository>& repository, ErrorPtr* error);
    void reloadStatsForRepository(const std::shared_ptr<VLGitRepository>& repository,
                                  CompletionHandler completionHandler);

    // Where HEAD is, read from git after the commands queued before that may move it; the handler
    // runs on the main queue.
    using HeadCompletionHandler = std::function<void(const ZODivHead& head, const ErrorPtr& error)>;
    void readHead(const std::shared_ptr<VLGitRepository>& repository,
                  HeadCompletionHandler completionHandler);

    // Writes the repository's description (none: removes it).
    bool setUserDescription(const std::optional<QString>& userDescription,
                            const std::shared_ptr<VLGitRepository>& repository, ErrorPtr* error);
    // Keeps the file it replaces in `replaced`, for restoreUserDescription.
    void setUserDescription(const std::optional<QString>& userDescription,
                            const std::shared_ptr<VLGitRepository>& repository,
                            CompletionHandler completionHandler,
                            std::shared_ptr<VLGitReplacedDescription> replaced = nullptr);
    // Puts back byte for byte the file a write replaced, or removes the one it made.
    void restoreUserDescription(std::shared_ptr<const VLGitReplacedDescription> replaced,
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
    // Whether the repository's commits are signed; none removes its own setting, so that the global
    // one applies.
    bool setGPGSigningEnabled(std::optional<bool> gpgSigningEnabled,
                              const std::shared_ptr<VLGitRepository>& repository, ErrorPtr* error);
    void setGPGSigningEnabled(std::optional<bool> gpgSigningEnabled,
                              const std::shared_ptr<VLGitRepository>& repository,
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
    // Runs once the command's operation has ended, with its outcome: on the calling thread for a
    // synchronous command, on the worker thread that ended it for an asynchronous one.
    using Announcement = std::function<void(const ErrorPtr& error)>;
    // The caller's handler with the command's result, called on the main queue after the announcement.
    using Reply = std::function<void(const ErrorPtr& error)>;
    using RepositoryOperationFactory = std::function<std::shared_ptr<VLGitRepositoryOperation>(
        const std::shared_ptr<ManagedObjectContext>& context,
        const std::shared_ptr<VLGitRepository>& repository)>;
    // What a repository command posts about its repository, success or not.
    enum class RepositoryAnnouncement { None, DidChange, DidUpdate };

    // A context of the command's own on the store, so that a failed save rolls back nothing but the
    // command's edits; its saves are merged into the main and background contexts.
    std::shared_ptr<ManagedObjectContext> commandContext() const;

    // Commands on the shared queue.
    bool runSharedCommand(const std::shared_ptr<VLOperation>& operation, const Announcement& announcement,
                          ErrorPtr* error) const;
    void enqueueSharedCommand(const std::shared_ptr<VLOperation>& operation, Announcement announcement,
                              Reply reply) const;
    // The changeset of a list command, when it has one (a failed command has none).
    Announcement repositoriesChangesetAnnouncement(const std::shared_ptr<VLGitOperation>& operation) const;

    // Commands on the repository's queue. Both variants assert the repository; without one they build
    // and run nothing (the synchronous one answers false).
    std::shared_ptr<VLGitRepositoryOperation>
    repositoryOperation(const std::shared_ptr<VLGitRepository>& repository,
                        const RepositoryOperationFactory& make) const;
    bool runRepositoryCommand(const std::shared_ptr<VLGitRepository>& repository,
                              const RepositoryOperationFactory& make, RepositoryAnnouncement announcement,
                              ErrorPtr* error) const;
    void enqueueRepositoryCommand(const std::shared_ptr<VLGitRepository>& repository,
                                  const RepositoryOperationFactory& make, RepositoryAnnouncement announcement,
                                  CompletionHandler completionHandler) const;
    Announcement repositoryAnnouncement(RepositoryAnnouncement announcement,
                                        const ObjectID& repositoryID) const;

    // Taken on the calling thread, before the records may be gone.
    static VLUpdateChangeset
    bookmarksChangesetOf(const QList<std::shared_ptr<VLGitRepository>>& repositories);
    std::shared_ptr<VLGitOperation>
    removalOperation(const QList<std::shared_ptr<VLGitRepository>>& repositories,
                     Announcement* announcement) const;
    std::shared_ptr<VLGitOperation> validationOperation(const QList<ObjectID>& repositoryIDs) const;

    VLGitQueue& m_queue;
    VLGitContextManager& m_contextManager;
    const VLGitNotificationManager m_notificationManager{};
    mutable std::shared_ptr<ManagedObjectContext> m_backgroundContext;
};
